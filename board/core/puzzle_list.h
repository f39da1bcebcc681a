// The puzzles of one load, held compactly: a collection at the reader's bound
// (some 800,000 puzzles) must fit a 32-bit process with room to spare.
//
// Each puzzle keeps its givens as nibbles in a fixed record; placed values,
// candidates, an attached solution and metadata, which few puzzles carry, go
// to a side store only when present. Both stores grow in blocks, so a large
// collection is never copied to a bigger array as it grows. A puzzle is
// expanded back into a Puzzle when asked for; solutions and computed
// candidates are not kept here: the board works them out for the one shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "puzzle.h"

namespace zentile {

class PuzzleList {
public:
    PuzzleList() = default;
    PuzzleList(PuzzleList&&) noexcept = default;
    PuzzleList& operator=(PuzzleList&&) noexcept = default;
    PuzzleList(const PuzzleList&) = delete;
    PuzzleList& operator=(const PuzzleList&) = delete;

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // Appends a copy of p; may throw std::bad_alloc.
    void push_back(const Puzzle& p);
    // Appends a puzzle of givens alone and returns where its kCellBytes bytes of givens go, two
    // cells a byte: cell 2k in the low nibble of byte k, cell 2k + 1 in the high one (the last
    // byte's high nibble 0). For a reader that packs a line straight into its record; may throw
    // std::bad_alloc.
    static constexpr std::size_t kCellBytes = (kCellCount + 1) / 2;
    std::uint8_t* AppendGivens() {
        if (count_ % kRecordsPerBlock == 0) AddBlock();
        std::uint8_t* r = records_[count_ / kRecordsPerBlock].get() + count_ % kRecordsPerBlock * kRecordBytes;
        ++count_;
        for (std::size_t k = kCellBytes; k < kRecordBytes; ++k) r[k] = 0;  // no flags, no side entry
        return r;
    }
    // Takes back the last puzzle, which AppendGivens appended.
    void RemoveLastGivens() { --count_; }
    // The last puzzle (there must be one) gets `solution`, 81 values 1-9, as its solution.
    void AttachSolutionToLast(const std::uint8_t* solution);
    void clear();
    void swap(PuzzleList& other) noexcept;

    // The puzzle at index i (< size()), expanded. Get reuses out's strings.
    void Get(std::size_t i, Puzzle& out) const;
    Puzzle operator[](std::size_t i) const;
    Puzzle front() const { return (*this)[0]; }

    // Bytes held for the puzzles (blocks allocated, not just used).
    std::size_t BytesHeld() const;

    class const_iterator {
    public:
        const_iterator(const PuzzleList* list, std::size_t i) : list_(list), i_(i) {}
        Puzzle operator*() const { return (*list_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const PuzzleList* list_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    // One record: 41 bytes of givens (two cells a byte), a byte of flags
    // naming what the side store holds, and where it starts there.
    static constexpr std::size_t kRecordBytes = 46;
    static constexpr std::size_t kRecordsPerBlock = 4096;
    // The side store: offsets are block << kExtraShift | position. An entry
    // larger than a block gets a block of its own.
    static constexpr unsigned kExtraShift = 20;
    static constexpr std::size_t kExtraBlock = std::size_t(1) << kExtraShift;

    struct Block {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
    };
    std::uint8_t* Record(std::size_t i) const;
    void AddBlock();  // when count_ is at a block's start and that block is not there yet
    std::uint32_t PutExtra(const std::uint8_t* bytes, std::size_t n);
    const std::uint8_t* Extra(std::uint32_t at) const;

    std::vector<std::unique_ptr<std::uint8_t[]>> records_;
    std::vector<Block> extras_;
    std::size_t shared_ = SIZE_MAX;  // the block small entries go to; none yet
    std::size_t sharedUsed_ = 0;
    std::size_t count_ = 0;
    std::vector<std::uint8_t> scratch_;  // one side entry being built
};

}  // namespace zentile
