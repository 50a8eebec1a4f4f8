// Sums of the form sum n x^I y^J that every IAPWS-IF97 equation is made of,
// unrolled at compile time: Horner's rule in y over each run of equal I (by
// descending J), then Horner's rule in x over the runs (by descending I), on
// pairs of doubles that carry sum t and sum J t together (GCC vector
// extension, SSE2 on plain x86-64). Only the steps between neighbouring
// exponents need powers, each one multiplication.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace if97 {

// One term n x^I y^J of a table.
struct Term {
    int I;
    int J;
    double n;
};

// Which sums an evaluation needs (bit mask).
enum Want : unsigned {
    kValue = 1u,
    kDx = 2u,
    kDy = 4u,
    kDxx = 8u,
    kDyy = 16u,
    kDxy = 32u,
};

// With t = n x^I y^J: value = sum t, dx = sum I t, dy = sum J t,
// dxx = sum I(I-1) t, dyy = sum J(J-1) t, dxy = sum I J t.
// Divide dx by x, dxy by x y, and so on, for the derivatives.
struct Sums {
    double value = 0.0;
    double dx = 0.0;
    double dy = 0.0;
    double dxx = 0.0;
    double dyy = 0.0;
    double dxy = 0.0;
};

namespace detail {

using Pair = double __attribute__((vector_size(16)));

inline constexpr int kMaxExponent = 64;
inline constexpr int kSlots = 2 * kMaxExponent + 1;

// Exponents of one variable that an evaluation needs.
struct ExponentSet {
    bool need[kSlots] = {};
    constexpr void Add(int e) { need[e + kMaxExponent] = true; }
};

// The powers in an order where each is the product of two earlier ones
// (0, +1 and -1 are the seeds): one multiplication a power.
struct PowerChain {
    int count = 0;
    int exponent[kSlots] = {};
    int left[kSlots] = {};
    int right[kSlots] = {};

    constexpr int IndexOf(int e) const
    {
        for (int k = 0; k < count; ++k) {
            if (exponent[k] == e) return k;
        }
        return -1;
    }
};

constexpr PowerChain MakeChain(ExponentSet set)
{
    bool* need = set.need;
    need[kMaxExponent] = true;
    // Close the set downwards: x^m = x^below * x^(m - below), below being the
    // next smaller power already needed (or x^(m-1) * x when there is none).
    for (int sign = 1; sign >= -1; sign -= 2) {
        for (int m = kMaxExponent; m >= 2; --m) {
            if (!need[sign * m + kMaxExponent]) continue;
            int below = m - 1;
            while (below > 0 && !need[sign * below + kMaxExponent]) --below;
            if (below == 0) {
                need[sign * (m - 1) + kMaxExponent] = true;
                need[sign + kMaxExponent] = true;
            } else {
                need[sign * (m - below) + kMaxExponent] = true;
            }
        }
    }
    PowerChain chain;
    auto add = [&](int e) {
        const int k = chain.count++;
        chain.exponent[k] = e;
        if (e >= -1 && e <= 1) return;
        const int sign = e > 0 ? 1 : -1;
        const int m = e * sign;
        int below = m - 1;
        while (!need[sign * below + kMaxExponent]) --below;
        chain.left[k] = chain.IndexOf(sign * below);
        chain.right[k] = chain.IndexOf(sign * (m - below));
    };
    for (int m = 0; m <= kMaxExponent; ++m) {
        if (need[m + kMaxExponent]) add(m);
    }
    for (int m = 1; m <= kMaxExponent; ++m) {
        if (need[-m + kMaxExponent]) add(-m);
    }
    return chain;
}

template <std::size_t N>
constexpr std::array<Term, N> SortedDescending(std::array<Term, N> t)
{
    for (std::size_t i = 1; i < N; ++i) {
        for (std::size_t k = i; k > 0; --k) {
            const Term& a = t[k - 1];
            const Term& b = t[k];
            if (a.I > b.I || (a.I == b.I && a.J >= b.J)) break;
            const Term swap = t[k - 1];
            t[k - 1] = t[k];
            t[k] = swap;
        }
    }
    return t;
}

// Power K of chain C, as the product of two earlier ones, written out at
// each use: GCC computes each product once, where first needed, instead of
// keeping an array of every power.
template <const PowerChain& C, int K>
[[gnu::always_inline]] inline Pair Power(Pair x)
{
    constexpr int e = C.exponent[K];
    if constexpr (e == 0) {
        return Pair{1.0, 1.0};
    } else if constexpr (e == 1) {
        return x;
    } else if constexpr (e == -1) {
        return Pair{1.0, 1.0} / x;
    } else {
        return Power<C, C.left[K]>(x) * Power<C, C.right[K]>(x);
    }
}

[[gnu::always_inline]] inline Pair Broadcast(double x)
{
    Pair xx = {x, x};
    // Hide that both lanes are equal: otherwise GCC multiplies scalars and
    // spends an extra instruction on every power to copy it into both lanes.
    asm("" : "+x"(xx));
    return xx;
}

}  // namespace detail

// Evaluation of one table; Table is a constexpr std::array<Term, N>.
template <const auto& Table>
struct Poly {
    using Pair = detail::Pair;
    static constexpr std::size_t N = Table.size();
    static constexpr auto kTerms = detail::SortedDescending(Table);

    static constexpr bool FirstOfRun(std::size_t k) { return k == 0 || kTerms[k - 1].I != kTerms[k].I; }
    static constexpr bool LastOfRun(std::size_t k) { return k + 1 == N || kTerms[k + 1].I != kTerms[k].I; }
    static constexpr bool FirstRun(std::size_t k) { return kTerms[k].I == kTerms[0].I; }
    // Start of the previous run (the one with the next higher I).
    static constexpr int PreviousI(std::size_t k)
    {
        std::size_t first = k;
        while (!FirstOfRun(first)) --first;
        return kTerms[first - 1].I;
    }
    static constexpr int kLowestI = kTerms[N - 1].I;

    // Horner steps in x between runs, and the lowest I.
    static constexpr detail::ExponentSet XExponents()
    {
        detail::ExponentSet set;
        for (std::size_t k = 0; k < N; ++k) {
            if (LastOfRun(k) && !FirstRun(k)) set.Add(PreviousI(k) - kTerms[k].I);
        }
        set.Add(kLowestI);
        return set;
    }
    // Horner steps in y inside a run, and the lowest J of each run.
    static constexpr detail::ExponentSet YExponents()
    {
        detail::ExponentSet set;
        for (std::size_t k = 0; k < N; ++k) {
            if (!FirstOfRun(k)) set.Add(kTerms[k - 1].J - kTerms[k].J);
            if (LastOfRun(k)) set.Add(kTerms[k].J);
        }
        return set;
    }
    static constexpr detail::PowerChain kX = detail::MakeChain(XExponents());
    static constexpr detail::PowerChain kY = detail::MakeChain(YExponents());

    // The constant pairs of each term, read from memory: GCC would otherwise
    // build every pair of two equal lanes with a load and a shuffle, where
    // one operand read from the table costs nothing extra.
    struct Constants {
        Pair c1;   // {n, n J}
        Pair c2;   // {n J(J-1), 0}
        Pair ii;   // {I(I-1), I(I-1)}
        Pair gap;  // the step in I from the previous run, in both lanes
    };
    static constexpr bool kWantsJ(unsigned W) { return (W & (kDy | kDxy)) != 0; }
    template <unsigned W>
    static constexpr std::array<Constants, N> MakeConstants()
    {
        std::array<Constants, N> c{};
        for (std::size_t k = 0; k < N; ++k) {
            const Term t = kTerms[k];
            const double ii = static_cast<double>(t.I * (t.I - 1));
            const double gap = LastOfRun(k) && !FirstRun(k) ? static_cast<double>(PreviousI(k) - t.I) : 0.0;
            c[k] = Constants{{t.n, kWantsJ(W) ? t.n * t.J : 0.0}, {t.n * t.J * (t.J - 1), 0.0}, {ii, ii}, {gap, gap}};
        }
        return c;
    }
    template <unsigned W>
    static constexpr std::array<Constants, N> kConstants = MakeConstants<W>();

    struct Accumulators {
        Pair run1{};   // Horner in y of the run: {sum n y^J, sum J n y^J} / y^Jmin
        Pair run2{};   // {sum J(J-1) n y^J, 0} / y^Jmin
        Pair sum1{};   // Horner in x over the runs so far: {value, dy}
        Pair sum2{};   // {dyy, 0}
        // sum over the runs so far of (I - current I) * their terms: the
        // x-moment relative to the run at hand, so that a step down by one
        // power of x costs an addition and a multiplication.
        Pair moment1{};  // {dx, dxy} relative
        Pair moment2{};  // {dxx, 0}, by its own Horner
    };

    template <std::size_t K, unsigned W>
    [[gnu::always_inline]] static inline void Step(Pair x, Pair y, const Constants* k, Accumulators& a)
    {
        constexpr Term t = kTerms[K];
        constexpr bool kSecondY = (W & kDyy) != 0;
        constexpr bool kMoment = (W & (kDx | kDxy)) != 0;
        constexpr bool kSecondX = (W & kDxx) != 0;
        const Pair c1 = k[K].c1;
        const Pair c2 = k[K].c2;
        if constexpr (FirstOfRun(K)) {
            a.run1 = c1;
            if constexpr (kSecondY) a.run2 = c2;
        } else {
            constexpr int kStep = kY.IndexOf(kTerms[K - 1].J - t.J);
            a.run1 = a.run1 * detail::Power<kY, kStep>(y) + c1;
            if constexpr (kSecondY) a.run2 = a.run2 * detail::Power<kY, kStep>(y) + c2;
        }
        if constexpr (LastOfRun(K)) {
            Pair m1 = a.run1;
            Pair m2 = a.run2;
            if constexpr (t.J != 0) {
                const Pair yJ = detail::Power<kY, kY.IndexOf(t.J)>(y);
                m1 = m1 * yJ;
                if constexpr (kSecondY) m2 = m2 * yJ;
            }
            const Pair kII = k[K].ii;
            if constexpr (FirstRun(K)) {
                a.sum1 = m1;
                if constexpr (kSecondY) a.sum2 = m2;
                if constexpr (kSecondX) a.moment2 = m1 * kII;
            } else {
                constexpr int kGap = PreviousI(K) - t.I;
                const Pair g = detail::Power<kX, kX.IndexOf(kGap)>(x);
                if constexpr (kMoment) {
                    // The moment is zero before the second run: no addition
                    // (which could only turn a -0 into +0).
                    constexpr bool kFirstStep = PreviousI(K) == kTerms[0].I;
                    const Pair before = kGap == 1 ? a.sum1 : a.sum1 * k[K].gap;
                    Pair moment = (kFirstStep ? before : a.moment1 + before) * g;
                    // Now, while sum1 is at hand: else GCC leaves the moment
                    // to the end and keeps every partial sum until then.
                    asm("" : "+x"(moment));
                    a.moment1 = moment;
                }
                a.sum1 = a.sum1 * g + m1;
                if constexpr (kSecondY) a.sum2 = a.sum2 * g + m2;
                if constexpr (kSecondX) {
                    if constexpr (t.I == 0 || t.I == 1) {
                        a.moment2 = a.moment2 * g;
                    } else {
                        a.moment2 = a.moment2 * g + m1 * kII;
                    }
                }
            }
        }
    }

    template <unsigned W>
    static Sums Sum(double x, double y)
    {
        const Pair xx = detail::Broadcast(x);
        const Pair yy = detail::Broadcast(y);
        const Constants* k = kConstants<W>.data();
        asm("" : "+r"(k));
        Accumulators a;
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            (Step<K, W>(xx, yy, k, a), ...);
        }(std::make_index_sequence<N>{});
        // The lowest I is still to be multiplied in, and added to the moments.
        if constexpr (kLowestI != 0) {
            constexpr Pair kLow = {static_cast<double>(kLowestI), static_cast<double>(kLowestI)};
            a.moment1 = a.moment1 + a.sum1 * kLow;
            const Pair low = detail::Power<kX, kX.IndexOf(kLowestI)>(xx);
            a.sum1 *= low;
            a.sum2 *= low;
            a.moment1 *= low;
            a.moment2 *= low;
        }
        Sums s;
        s.value = a.sum1[0];
        s.dy = a.sum1[1];
        s.dx = a.moment1[0];
        s.dxy = a.moment1[1];
        s.dyy = a.sum2[0];
        s.dxx = a.moment2[0];
        return s;
    }

    // Value only, for the backward and boundary equations.
    static double Value(double x, double y) { return Sum<kValue>(x, y).value; }
};

}  // namespace if97
