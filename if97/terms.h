// Sums of the form sum n x^I y^J that every IAPWS-IF97 equation is made of,
// evaluated with the table unrolled at compile time: each power of x and y
// costs one multiplication, and terms of equal I share one power of x.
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

inline constexpr int kMaxExponent = 64;
inline constexpr int kSlots = 2 * kMaxExponent + 1;

// The powers of one variable that a table needs, in an order where each is
// the product of two earlier ones (0, +1 and -1 are the seeds).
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

template <std::size_t N>
constexpr PowerChain MakeChain(const std::array<Term, N>& terms, bool ofX)
{
    bool need[kSlots] = {};
    for (const Term& t : terms) need[(ofX ? t.I : t.J) + kMaxExponent] = true;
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

template <const PowerChain& C, std::size_t K>
[[gnu::always_inline]] inline void FillOne(double* pw, double x)
{
    constexpr int e = C.exponent[K];
    if constexpr (e == 0) {
        pw[K] = 1.0;
    } else if constexpr (e == 1) {
        pw[K] = x;
    } else if constexpr (e == -1) {
        pw[K] = 1.0 / x;
    } else {
        pw[K] = pw[C.left[K]] * pw[C.right[K]];
    }
}

template <const PowerChain& C>
[[gnu::always_inline]] inline void FillPowers(double* pw, double x)
{
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        (FillOne<C, K>(pw, x), ...);
    }(std::make_index_sequence<static_cast<std::size_t>(C.count)>{});
}

}  // namespace detail

// Evaluation of one table; Table is a constexpr std::array<Term, N>.
template <const auto& Table>
struct Poly {
    static constexpr std::size_t N = Table.size();
    static constexpr detail::PowerChain kX = detail::MakeChain(Table, true);
    static constexpr detail::PowerChain kY = detail::MakeChain(Table, false);

    // Running sums over one run of terms with equal I.
    struct Run {
        double a0 = 0.0;  // sum n y^J
        double a1 = 0.0;  // sum J n y^J
        double a2 = 0.0;  // sum J(J-1) n y^J
    };

    template <std::size_t K, unsigned W>
    [[gnu::always_inline]] static inline void Step(const double* px, const double* py, Run& run, Sums& s)
    {
        constexpr Term t = Table[K];
        const double v = t.n * py[kY.IndexOf(t.J)];
        run.a0 += v;
        if constexpr ((W & (kDy | kDxy)) != 0 && t.J != 0) run.a1 += static_cast<double>(t.J) * v;
        if constexpr ((W & kDyy) != 0 && t.J != 0 && t.J != 1) {
            run.a2 += static_cast<double>(t.J * (t.J - 1)) * v;
        }
        if constexpr (K + 1 == N || Table[K + 1 < N ? K + 1 : K].I != t.I) {
            const double xi = px[kX.IndexOf(t.I)];
            const double b0 = xi * run.a0;
            s.value += b0;
            if constexpr ((W & kDx) != 0 && t.I != 0) s.dx += static_cast<double>(t.I) * b0;
            if constexpr ((W & kDxx) != 0 && t.I != 0 && t.I != 1) {
                s.dxx += static_cast<double>(t.I * (t.I - 1)) * b0;
            }
            if constexpr ((W & (kDy | kDxy)) != 0) {
                const double b1 = xi * run.a1;
                if constexpr ((W & kDy) != 0) s.dy += b1;
                if constexpr ((W & kDxy) != 0 && t.I != 0) s.dxy += static_cast<double>(t.I) * b1;
            }
            if constexpr ((W & kDyy) != 0) s.dyy += xi * run.a2;
            run = Run{};
        }
    }

    template <unsigned W>
    static Sums Sum(double x, double y)
    {
        double px[kX.count];
        double py[kY.count];
        detail::FillPowers<kX>(px, x);
        detail::FillPowers<kY>(py, y);
        Sums s;
        Run run;
        [&]<std::size_t... K>(std::index_sequence<K...>) {
            (Step<K, W>(px, py, run, s), ...);
        }(std::make_index_sequence<N>{});
        return s;
    }

    // Value only, for the backward and boundary equations.
    static double Value(double x, double y) { return Sum<kValue>(x, y).value; }
};

}  // namespace if97
