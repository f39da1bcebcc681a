// Text to puzzles: every layout the board accepts, from files, clipboard text
// and typed entries alike. Never throws; a failure carries a short English
// reason naming what was wrong and where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "puzzle.h"
#include "puzzle_list.h"

namespace zentile {

// Inputs above this many bytes are refused before they are read.
constexpr std::uint64_t kMaxInputBytes = 64ull * 1024 * 1024;

struct ReadResult {
    PuzzleList puzzles;           // in text order; empty on failure
    std::string error;            // why nothing was read; empty on success
    bool ok() const { return !puzzles.empty(); }
};

// Empty when an input of `size` bytes may be read, else the reason to show.
std::string CheckInputSize(std::uint64_t size);

ReadResult ReadPuzzles(const char* data, std::size_t size);
ReadResult ReadPuzzles(const std::string& text);

// Reads a whole file (ANSI path) after checking that it exists, is not a
// directory and is within kMaxInputBytes.
ReadResult ReadPuzzleFile(const std::string& path);

namespace detail {
// The text through the forms alone, never the one walk of a plain collection: for the checks
// that both read a plain collection alike.
ReadResult ReadThroughForms(const char* data, std::size_t size);
}  // namespace detail

}  // namespace zentile
