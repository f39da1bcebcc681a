// The filter of both programs' import dialogs: description and pattern pairs, each string
// NUL-terminated, the list ended by one more NUL.
#pragma once

static const char kPuzzleFilter[] = "Sudoku Puzzle Files (.msk .sdk .sol .spf .ss .txt)\0"
                                    "*.msk;*.sdk;*.sol;*.spf;*.ss;*.txt\0"
                                    "Text Files (.txt)\0"
                                    "*.txt\0"
                                    "All Files (*.*)\0"
                                    "*.*\0";
