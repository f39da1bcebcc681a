/*
 * Packs puzzles into fixed 46-byte records and puts whatever goes beyond the givens into a side
 * entry. push_back builds that entry in a scratch buffer, stores it, then writes the record with
 * its flags and the entry's position; Get follows the same path backwards. The entry has no
 * section table: the flags tell which parts are present, and their order is fixed as placed
 * values, candidates, solution, then strings in kMeta order. Writer and reader must therefore
 * change together.
 */
#include "puzzle_list.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace zentile {
namespace {

enum : std::uint8_t {
    kHasPlaced = 1,
    kHasCandidates = 2,
    kHasSolution = 4,
    kHasTitle = 8,
    kHasAuthor = 16,
    kHasComment = 32,
    kHasSource = 64,
    kHasLevel = 128,
};
constexpr std::size_t kCellBytes = PuzzleList::kCellBytes;        // 41
constexpr std::size_t kCandidateBytes = (kCellCount * 9 + 7) / 8;  // 92

void PackCells(const std::uint8_t* v, std::uint8_t* out) {
    for (std::size_t k = 0; k < kCellBytes; ++k) {
        const unsigned lo = v[2 * k] & 15;
        // Eighty-one cells leave the last byte half used, so its high nibble is 0 and nothing is
        // read past the array. Elsewhere cells 5 and 3 become 0x35.
        const unsigned hi = 2 * k + 1 < kCellCount ? v[2 * k + 1] & 15 : 0;
        out[k] = static_cast<std::uint8_t>(lo | hi << 4);
    }
}

void UnpackCells(const std::uint8_t* in, std::uint8_t* v) {
    for (std::size_t k = 0; k < kCellBytes; ++k) {
        v[2 * k] = in[k] & 15;
        if (2 * k + 1 < kCellCount) v[2 * k + 1] = in[k] >> 4;
    }
}

bool AnyValue(const std::uint8_t* v) {
    // Ten eight-byte reads cover cells 0 to 79, so the last cell is taken separately. memcpy makes
    // the wide read valid at any alignment.
    std::uint64_t any = v[kCellCount - 1];
    for (int i = 0; i + 8 <= kCellCount; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, v + i, sizeof w);
        any |= w;
    }
    return any != 0;
}

// Writes a length seven bits at a time, lowest first, with the top bit set while more follow: 300
// becomes 0xAC, 0x02.
void PutSize(std::vector<std::uint8_t>& out, std::size_t n) {
    do {
        out.push_back(static_cast<std::uint8_t>((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
        n >>= 7;
    } while (n);
}

// Moves p past the length, so the caller finds the string's first byte there.
std::size_t GetSize(const std::uint8_t*& p) {
    std::size_t n = 0;
    for (unsigned shift = 0;; shift += 7) {
        const std::uint8_t b = *p++;
        n |= static_cast<std::size_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return n;
    }
}

struct Meta {
    std::uint8_t flag;
    std::string Puzzle::*field;
};
constexpr Meta kMeta[] = {{kHasTitle, &Puzzle::title},
                          {kHasAuthor, &Puzzle::author},
                          {kHasComment, &Puzzle::comment},
                          {kHasSource, &Puzzle::source},
                          {kHasLevel, &Puzzle::level}};

}  // namespace

std::uint8_t* PuzzleList::Record(std::size_t i) const {
    // Record 5000 lies in block 1 at position 904, so at byte 904 * 46 = 41584.
    return records_[i / kRecordsPerBlock].get() + i % kRecordsPerBlock * kRecordBytes;
}

std::uint32_t PuzzleList::PutExtra(const std::uint8_t* bytes, std::size_t n) {
    // A position is 32 bits with 20 for the offset, which leaves 12 for the block number: at most
    // 4096 blocks.
    if (extras_.size() >= (std::size_t(1) << (32 - kExtraShift))) throw std::bad_alloc();
    // Above 262144 bytes an entry gets an exact block and starts at offset 0, so its length never
    // has to fit the 20 offset bits. The shared block stays open for later small entries.
    if (n > kExtraBlock / 4) {
        Block b;
        b.bytes.reset(new std::uint8_t[n]);
        b.size = n;
        std::memcpy(b.bytes.get(), bytes, n);
        extras_.push_back(std::move(b));
        return static_cast<std::uint32_t>(extras_.size() - 1) << kExtraShift;
    }
    if (shared_ == SIZE_MAX || sharedUsed_ + n > extras_[shared_].size) {
        // Small at first, so a single puzzle with a title costs little.
        std::size_t size = shared_ == SIZE_MAX ? 4096 : extras_[shared_].size * 2;
        while (size < n) size *= 2;
        // Blocks double from 4096 bytes up to this cap. An entry here is at most a quarter of the
        // cap, so the capped block still holds it.
        if (size > kExtraBlock) size = kExtraBlock;
        Block b;
        b.bytes.reset(new std::uint8_t[size]);
        b.size = size;
        extras_.push_back(std::move(b));
        // Changed only after the new block is in the list, so a failed allocation leaves the old
        // shared block in use.
        shared_ = extras_.size() - 1;
        sharedUsed_ = 0;
    }
    std::memcpy(extras_[shared_].bytes.get() + sharedUsed_, bytes, n);
    const std::uint32_t at = static_cast<std::uint32_t>(shared_ << kExtraShift | sharedUsed_);
    sharedUsed_ += n;
    return at;
}

const std::uint8_t* PuzzleList::Extra(std::uint32_t at) const {
    return extras_[at >> kExtraShift].bytes.get() + (at & (kExtraBlock - 1));
}

void PuzzleList::push_back(const Puzzle& p) {
    std::uint8_t flags = 0;
    scratch_.clear();
    if (AnyValue(p.placed)) {
        flags |= kHasPlaced;
        scratch_.resize(kCellBytes);
        PackCells(p.placed, scratch_.data());
    }
    if (p.hasCandidates) {
        flags |= kHasCandidates;
        const std::size_t at = scratch_.size();
        // resize fills the new bytes with zeros, which the OR below depends on.
        scratch_.resize(at + kCandidateBytes);
        std::uint8_t* out = scratch_.data() + at;
        for (int i = 0; i < kCellCount; ++i) {
            const unsigned mask = p.candidates[i] & kAllCandidates;
            // Nine bits a cell run on without padding: cell 1, digit 1 is bit 9, so bit 1 of byte
            // 1.
            for (int d = 0; d < 9; ++d)
                if (mask >> d & 1) out[(i * 9 + d) >> 3] |= static_cast<std::uint8_t>(1u << ((i * 9 + d) & 7));
        }
    }
    if (p.hasSolution) {
        flags |= kHasSolution;
        const std::size_t at = scratch_.size();
        scratch_.resize(at + kCellBytes);
        PackCells(p.solution, scratch_.data() + at);
    }
    for (const Meta& m : kMeta) {
        const std::string& s = p.*m.field;
        if (s.empty()) continue;
        flags |= m.flag;
        PutSize(scratch_, s.size());
        scratch_.insert(scratch_.end(), s.begin(), s.end());
    }

    // The steps that can throw come before the record is written and the count raised, so a
    // failure leaves the stored puzzles as they were.
    if (count_ % kRecordsPerBlock == 0) AddBlock();
    const std::uint32_t at = flags ? PutExtra(scratch_.data(), scratch_.size()) : 0;
    std::uint8_t* r = Record(count_);
    PackCells(p.givens, r);
    r[kCellBytes] = flags;
    std::memcpy(r + kCellBytes + 1, &at, sizeof at);
    ++count_;
    // Keeps one very long comment from holding its memory for the rest of the load.
    if (scratch_.capacity() > 4096) std::vector<std::uint8_t>().swap(scratch_);
}

void PuzzleList::AddBlock() {
    // The block can be there already, after a side entry failed to store or when the last puzzle
    // was taken back or is being rewritten.
    if (count_ / kRecordsPerBlock < records_.size()) return;
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[kRecordsPerBlock * kRecordBytes]);
    records_.push_back(std::move(block));
}

void PuzzleList::AttachSolutionToLast(const std::uint8_t* solution) {
    // Rare (a grid followed by its solution): the record is written again with its side entry;
    // the old entry, if any, stays unused in its block.
    Puzzle p;
    Get(count_ - 1, p);
    std::memcpy(p.solution, solution, sizeof p.solution);
    p.hasSolution = true;
    // Lowering the count makes push_back write to the same record. The puzzle had to be read out
    // first.
    --count_;
    try {
        push_back(p);  // writes the record only once its side entry is stored
    } catch (...) {
        // The old record is still intact at this point, so raising the count brings the puzzle
        // back unchanged.
        ++count_;
        throw;
    }
}

// Every field is set or cleared, since out may still hold another puzzle. The pointer e walks the
// side entry, and each section that is present must advance it by exactly its stored size for the
// next one to be read correctly.
void PuzzleList::Get(std::size_t i, Puzzle& out) const {
    const std::uint8_t* r = Record(i);
    UnpackCells(r, out.givens);
    const std::uint8_t flags = r[kCellBytes];
    std::uint32_t at;
    std::memcpy(&at, r + kCellBytes + 1, sizeof at);
    const std::uint8_t* e = flags ? Extra(at) : nullptr;
    if (flags & kHasPlaced) {
        UnpackCells(e, out.placed);
        e += kCellBytes;
    } else {
        std::memset(out.placed, 0, sizeof out.placed);
    }
    out.hasCandidates = (flags & kHasCandidates) != 0;
    if (out.hasCandidates) {
        for (int c = 0; c < kCellCount; ++c) {
            std::uint16_t mask = 0;
            for (int d = 0; d < 9; ++d)
                if (e[(c * 9 + d) >> 3] >> ((c * 9 + d) & 7) & 1) mask = static_cast<std::uint16_t>(mask | 1u << d);
            out.candidates[c] = mask;
        }
        e += kCandidateBytes;
    } else {
        std::memset(out.candidates, 0, sizeof out.candidates);
    }
    out.hasSolution = (flags & kHasSolution) != 0;
    if (out.hasSolution) {
        UnpackCells(e, out.solution);
        e += kCellBytes;
    } else {
        std::memset(out.solution, 0, sizeof out.solution);
    }
    for (const Meta& m : kMeta) {
        std::string& s = out.*m.field;
        if (flags & m.flag) {
            const std::size_t n = GetSize(e);
            s.assign(reinterpret_cast<const char*>(e), n);
            e += n;
        } else {
            s.clear();
        }
    }
}

Puzzle PuzzleList::operator[](std::size_t i) const {
    Puzzle p;
    Get(i, p);
    return p;
}

void PuzzleList::clear() {
    // Swapping with a fresh list frees the blocks when it goes out of scope; clearing the vectors
    // would keep their capacity.
    PuzzleList empty;
    swap(empty);
}

void PuzzleList::swap(PuzzleList& other) noexcept {
    records_.swap(other.records_);
    extras_.swap(other.extras_);
    // shared_ is an index into extras_, so it has to travel with that vector.
    std::swap(shared_, other.shared_);
    std::swap(sharedUsed_, other.sharedUsed_);
    std::swap(count_, other.count_);
    scratch_.swap(other.scratch_);
}

std::size_t PuzzleList::BytesHeld() const {
    std::size_t n = records_.size() * kRecordsPerBlock * kRecordBytes + records_.capacity() * sizeof(void*) +
                    extras_.capacity() * sizeof(Block) + scratch_.capacity();
    for (const Block& b : extras_) n += b.size;
    return n;
}

}  // namespace zentile
