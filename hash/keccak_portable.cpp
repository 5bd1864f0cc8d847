// Keccak-f[1600] in portable C++, written for speed: the 25 lanes live in
// local variables for a whole run of blocks (loaded once, stored once), each
// round is unrolled at compile time into straight-line code over them, two
// rounds at a time so that the lanes go back and forth between two sets
// without copies, and six lanes are kept complemented, which lets chi do
// with one NOT per row in place of one per lane (the lane-complementing
// transform of the Keccak team's implementation overview). The pattern, the
// lane moves and the form of each chi are derived below from the
// definitions and checked at compile time.
#include <array>
#include <cstring>
#include <utility>

#include "hash/keccak.h"

namespace korvane {

namespace {

#if defined(__GNUC__)
#define KORVANE_KECCAK_INLINE inline __attribute__((always_inline))
#else
#define KORVANE_KECCAK_INLINE inline
#endif

constexpr uint64_t Rotl(uint64_t v, unsigned n) { return n == 0 ? v : (v << n) | (v >> (64 - n)); }

// The round constants: bit 2^j - 1 of round i's constant is rc(j + 7i), the
// output of the degree-8 linear feedback shift register of the standard.
constexpr std::array<uint64_t, 24> RoundConstants() {
  std::array<uint64_t, 24> constants{};
  uint8_t lfsr = 1;
  for (size_t round = 0; round < 24; ++round) {
    for (unsigned j = 0; j < 7; ++j) {
      if (lfsr & 1) constants[round] |= uint64_t{1} << ((1u << j) - 1);
      lfsr = static_cast<uint8_t>((lfsr << 1) ^ ((lfsr & 0x80) ? 0x71 : 0));
    }
  }
  return constants;
}

// Rho's rotation of each lane: the lane reached at step t of the walk
// (x, y) -> (y, 2x + 3y) from (1, 0) turns by (t + 1)(t + 2) / 2.
constexpr std::array<unsigned, 25> Rotations() {
  std::array<unsigned, 25> rotations{};
  unsigned x = 1, y = 0;
  for (unsigned t = 0; t < 24; ++t) {
    rotations[x + 5 * y] = ((t + 1) * (t + 2) / 2) % 64;
    const unsigned nx = y;
    y = (2 * x + 3 * y) % 5;
    x = nx;
  }
  return rotations;
}

// Pi moves lane (x, y) to (y, 2x + 3y): the lane that lands at (X, Y) came
// from ((X + 3Y) mod 5, X).
constexpr std::array<unsigned, 25> PiSources() {
  std::array<unsigned, 25> sources{};
  for (unsigned X = 0; X < 5; ++X) {
    for (unsigned Y = 0; Y < 5; ++Y) sources[X + 5 * Y] = (X + 3 * Y) % 5 + 5 * X;
  }
  return sources;
}

constexpr std::array<uint64_t, 24> kRoundConstants = RoundConstants();
constexpr std::array<unsigned, 25> kRotations = Rotations();
constexpr std::array<unsigned, 25> kPiSources = PiSources();

static_assert(kRoundConstants[0] == 0x0000000000000001u &&
              kRoundConstants[1] == 0x0000000000008082u &&
              kRoundConstants[23] == 0x8000000080008008u);
static_assert(kRotations[1] == 1 && kRotations[2] == 62 && kRotations[24] == 14);
static_assert(kPiSources[0] == 0 && kPiSources[1] == 6 && kPiSources[5] == 3);

// The lanes kept complemented between rounds: (1,0), (2,0), (3,1), (2,2),
// (2,3) and (0,4).
constexpr std::array<bool, 25> Complemented() {
  std::array<bool, 25> c{};
  for (unsigned i : {1u, 2u, 8u, 12u, 17u, 20u}) c[i] = true;
  return c;
}
constexpr std::array<bool, 25> kComplemented = Complemented();

// Which lanes enter chi complemented: theta adds each column's parity, and
// a column with an odd number of complemented lanes complements the D of
// the columns beside it; rho keeps a complement, pi moves it.
constexpr std::array<bool, 25> ChiInputsComplemented() {
  bool column[5] = {};
  for (unsigned i = 0; i < 25; ++i) column[i % 5] ^= kComplemented[i];
  std::array<bool, 25> in{};
  for (unsigned i = 0; i < 25; ++i) {
    const unsigned s = kPiSources[i];
    const unsigned x = s % 5;
    in[i] = kComplemented[s] ^ column[(x + 4) % 5] ^ column[(x + 1) % 5];
  }
  return in;
}

// Chi gives lane X of a row b[X] ^ (~b[X+1] & b[X+2]). With the inputs as
// they come (some complemented) and the output as it must leave (the
// pattern above), each lane is one of
//   (NotSelf ? ~s0 : s0) ^ ((Not1 ? ~s1 : s1) op (Not2 ? ~s2 : s2))
// with op an AND or an OR; a row picks, of the 32 choices of NotSelf for its
// five lanes, one that complements the fewest distinct inputs.
struct ChiForm {
  bool Or = false;
  bool NotSelf = false;
  bool Not1 = false;
  bool Not2 = false;
};

constexpr ChiForm FormOf(bool c0, bool c1, bool c2, bool out, bool notSelf) {
  ChiForm f;
  f.NotSelf = notSelf;
  // Without an outer complement: ~b1 & b2 directly; with one: its De Morgan
  // form ~(~b1) | ~b2.
  f.Or = c0 ^ out ^ notSelf;
  f.Not1 = f.Or ? c1 : !c1;
  f.Not2 = f.Or ? !c2 : c2;
  return f;
}

constexpr unsigned CountNots(const ChiForm* row) {
  bool negated[5] = {};
  for (unsigned X = 0; X < 5; ++X) {
    negated[X] |= row[X].NotSelf;
    negated[(X + 1) % 5] |= row[X].Not1;
    negated[(X + 2) % 5] |= row[X].Not2;
  }
  unsigned n = 0;
  for (bool b : negated) n += b ? 1 : 0;
  return n;
}

constexpr std::array<ChiForm, 25> ChiForms() {
  constexpr std::array<bool, 25> in = ChiInputsComplemented();
  std::array<ChiForm, 25> forms{};
  for (unsigned Y = 0; Y < 5; ++Y) {
    unsigned best = 6;
    for (unsigned choice = 0; choice < 32; ++choice) {
      ChiForm row[5];
      for (unsigned X = 0; X < 5; ++X) {
        row[X] = FormOf(in[X + 5 * Y], in[(X + 1) % 5 + 5 * Y], in[(X + 2) % 5 + 5 * Y],
                        kComplemented[X + 5 * Y], (choice >> X) & 1);
      }
      if (const unsigned nots = CountNots(row); nots < best) {
        best = nots;
        for (unsigned X = 0; X < 5; ++X) forms[X + 5 * Y] = row[X];
      }
    }
  }
  return forms;
}

constexpr std::array<ChiForm, 25> kChiForms = ChiForms();

constexpr unsigned NotsPerRound() {
  unsigned n = 0;
  for (unsigned Y = 0; Y < 5; ++Y) n += CountNots(&kChiForms[5 * Y]);
  return n;
}
static_assert(NotsPerRound() == 5, "one complement per row");

template <unsigned I>
KORVANE_KECCAK_INLINE uint64_t ChiLane(const uint64_t (&b)[5]) {
  constexpr unsigned X = I % 5;
  constexpr ChiForm f = kChiForms[I];
  const uint64_t s0 = f.NotSelf ? ~b[X] : b[X];
  const uint64_t s1 = f.Not1 ? ~b[(X + 1) % 5] : b[(X + 1) % 5];
  const uint64_t s2 = f.Not2 ? ~b[(X + 2) % 5] : b[(X + 2) % 5];
  return s0 ^ (f.Or ? (s1 | s2) : (s1 & s2));
}

// Output row Y: its five lanes after theta (the D of their columns), rho
// and pi, then chi (and iota on lane 0); each new lane is added into the
// parity of its column for the next round's theta while it is at hand.
template <unsigned Y, unsigned... X>
KORVANE_KECCAK_INLINE void Row(const uint64_t (&a)[25], const uint64_t (&d)[5], uint64_t (&e)[25],
                               uint64_t (&c)[5], uint64_t constant,
                               std::integer_sequence<unsigned, X...>) {
  const uint64_t b[5] = {Rotl(a[kPiSources[X + 5 * Y]] ^ d[kPiSources[X + 5 * Y] % 5],
                              kRotations[kPiSources[X + 5 * Y]])...};
  ((e[X + 5 * Y] = ChiLane<X + 5 * Y>(b) ^ (X + 5 * Y == 0 ? constant : 0)), ...);
  if constexpr (Y == 0) {
    ((c[X] = e[X]), ...);
  } else {
    ((c[X] ^= e[X + 5 * Y]), ...);
  }
}

template <unsigned... Y>
KORVANE_KECCAK_INLINE void Rows(const uint64_t (&a)[25], const uint64_t (&d)[5], uint64_t (&e)[25],
                                uint64_t (&c)[5], uint64_t constant,
                                std::integer_sequence<unsigned, Y...>) {
  (Row<Y>(a, d, e, c, constant, std::make_integer_sequence<unsigned, 5>()), ...);
}

// One round from lanes `a`, whose column parities are `c`, into lanes `e`,
// whose parities replace them.
KORVANE_KECCAK_INLINE void Round(const uint64_t (&a)[25], uint64_t (&e)[25], uint64_t (&c)[5],
                                 uint64_t constant) {
  const uint64_t d[5] = {c[4] ^ Rotl(c[1], 1), c[0] ^ Rotl(c[2], 1), c[1] ^ Rotl(c[3], 1),
                         c[2] ^ Rotl(c[4], 1), c[3] ^ Rotl(c[0], 1)};
  Rows(a, d, e, c, constant, std::make_integer_sequence<unsigned, 5>());
}

KORVANE_KECCAK_INLINE void Permute(uint64_t (&a)[25]) {
  uint64_t e[25];
  uint64_t c[5];
  for (size_t x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
  for (size_t round = 0; round < 24; round += 2) {
    Round(a, e, c, kRoundConstants[round]);
    Round(e, a, c, kRoundConstants[round + 1]);
  }
}

inline uint64_t LoadLe64(const uint8_t* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
#else
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return v;
#endif
}

// The state's lanes into locals with the pattern's lanes complemented, and
// back.
KORVANE_KECCAK_INLINE void Load(const uint64_t (&State)[kKeccakLanes], uint64_t (&a)[25]) {
  for (size_t i = 0; i < 25; ++i) a[i] = kComplemented[i] ? ~State[i] : State[i];
}

KORVANE_KECCAK_INLINE void Store(const uint64_t (&a)[25], uint64_t (&State)[kKeccakLanes]) {
  for (size_t i = 0; i < 25; ++i) State[i] = kComplemented[i] ? ~a[i] : a[i];
}

// Absorbs whole blocks of `Lanes` lanes; a complemented lane stays so, for
// the message's bytes are added in.
template <size_t Lanes>
void AbsorbBlocks(uint64_t (&State)[kKeccakLanes], const uint8_t* Data, size_t Blocks) {
  uint64_t a[25];
  Load(State, a);
  for (size_t b = 0; b < Blocks; ++b, Data += 8 * Lanes) {
    for (size_t i = 0; i < Lanes; ++i) a[i] ^= LoadLe64(Data + 8 * i);
    Permute(a);
  }
  Store(a, State);
}

}  // namespace

void KeccakF1600(uint64_t (&State)[kKeccakLanes]) {
  uint64_t a[25];
  Load(State, a);
  Permute(a);
  Store(a, State);
}

void KeccakAbsorb(uint64_t (&State)[kKeccakLanes], size_t Rate, const uint8_t* Data,
                  size_t Blocks) {
  // The rates of the SHA-3 classes get a loop of their own, their lane
  // counts known to the compiler.
  switch (Rate) {
    case 136:
      return AbsorbBlocks<17>(State, Data, Blocks);
    case 72:
      return AbsorbBlocks<9>(State, Data, Blocks);
    default:
      break;
  }
  const size_t lanes = Rate / 8;
  for (size_t b = 0; b < Blocks; ++b, Data += Rate) {
    for (size_t i = 0; i < lanes; ++i) State[i] ^= LoadLe64(Data + 8 * i);
    KeccakF1600(State);
  }
}

}  // namespace korvane
