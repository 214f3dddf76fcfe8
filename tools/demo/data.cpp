/*
 * Generates synthetic infrared spectra and model tables deterministically. A seeded xorshift
 * generator supplies the noise. bandsAt shifts a fixed band table with temperature, profile shapes
 * each band as a Lorentz/Gauss mix, and absorbance sums the bands over a sloping baseline.
 * spectrum samples that sum on a grid and can convert it to percent transmission. peakList, modes
 * and molecule only return fixed tables and a planar geometry; Rng is the only piece with state,
 * so equal arguments and seed give an equal spectrum on every run.
 */
#include "data.h"

#include <cmath>

namespace data {

// The three xor-shifts are invertible, so a nonzero state never becomes zero, and the constructor
// already replaces a zero seed.
uint64_t Rng::next() {
    // xorshift64*
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 2685821657736338717ull;
}

double Rng::uniform() {
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

// Box-Muller using only the cosine branch, so each normal sample consumes two uniforms. Clamping
// u1 avoids log(0); it caps the magnitude at sqrt(-2 ln 1e-12), about 7.4.
double Rng::gauss() {
    double u1 = uniform(), u2 = uniform();
    if (u1 < 1e-12)
        u1 = 1e-12;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

// The table is built once on first use, and every call returns a reference to that same vector.
const QVector<Band>& sampleBands() {
    static const QVector<Band> b = {
        {3072, 0.14, 14, 0.3}, {3012, 0.10, 12, 0.3}, {2990, 0.30, 260, 1.0}, {2835, 0.16, 30, 0.6},
        {2670, 0.19, 28, 0.6}, {2560, 0.15, 30, 0.6}, {1685, 1.18, 13, 0.3},  {1603, 0.36, 6, 0.2},
        {1583, 0.30, 6, 0.2},  {1495, 0.10, 5, 0.2},  {1454, 0.46, 7, 0.2},   {1424, 0.62, 10, 0.3},
        {1326, 0.55, 8, 0.3},  {1292, 0.96, 11, 0.3}, {1187, 0.30, 6, 0.2},   {1128, 0.14, 6, 0.2},
        {1073, 0.27, 6, 0.2},  {1027, 0.24, 6, 0.2},  {935, 0.52, 22, 0.7},   {811, 0.14, 7, 0.2},
        {707, 0.92, 7, 0.2},   {685, 0.40, 5, 0.2},   {667, 0.34, 5, 0.2},    {550, 0.20, 9, 0.3},
    };
    return b;
}

// d is the distance from the centre in units of width. At d = 1 the Lorentz term 1/(1+1) and the
// Gauss term exp(-0.693...) both equal 0.5, so width is the half width at half maximum for any
// gaussFrac, and the value at the centre is exactly height.
double profile(double x, const Band& b) {
    double d = (x - b.pos) / b.width;
    double lor = 1.0 / (1.0 + d * d);
    double gau = std::exp(-0.6931471805599453 * d * d);
    return b.height * ((1.0 - b.gaussFrac) * lor + b.gaussFrac * gau);
}

QVector<Band> bandsAt(double tempC) {
    // The drifts are linear around 25 degC. Below that, dT is negative, so the same factors narrow
    // the bands and raise their heights.
    const double dT = tempC - 25.0;
    QVector<Band> out;
    for (const Band& b0 : sampleBands()) {
        Band b = b0;
        // Example at 75 degC (dT = 50): widths grow by a factor of 1.2, and the 2990 band moves to
        // 2989.4 with height 0.30 * 0.9 = 0.27.
        b.width *= 1.0 + 0.004 * dT;
        b.pos -= 0.012 * dT;
        // Tests the unshifted position b0.pos with a tolerance of 1, so the shift applied just
        // above cannot break the match. This band loses height fastest and moves up overall by
        // 0.05 - 0.012 = 0.038 cm^-1 per degree.
        if (std::fabs(b0.pos - 1685) < 1) {
            b.height *= 1.0 - 0.0042 * dT;
            b.pos += 0.05 * dT;
        } else if (b0.pos > 2400) {
            b.height *= 1.0 - 0.002 * dT;
        } else {
            b.height *= 1.0 - 0.0008 * dT;
        }
        out << b;
    }
    // free (non-dimer) carbonyl band grows when heated
    if (dT > 0)
        out << Band{1738, 0.0052 * dT, 10 + 0.02 * dT, 0.3};
    return out;
}

// Rises linearly from 0.04 at 400 cm^-1 to 0.065 at 4000 cm^-1 and keeps the same slope outside
// that range.
double baseline(double wn) {
    return 0.04 + 0.025 * (wn - 400.0) / 3600.0; // sloping base line (scatter)
}

// bandsAt is rebuilt on every call, so a spectrum of n points recomputes it n times. conc scales
// the baseline together with the bands.
double absorbance(double wn, double tempC, double conc) {
    double a = baseline(wn);
    for (const Band& b : bandsAt(tempC))
        a += profile(wn, b);
    return a * conc;
}

QVector<QPointF> spectrum(double wnMin, double wnMax, double step, double tempC, double conc, double noise,
                          uint64_t seed, bool transmission) {
    // A fresh generator per call makes the noise depend only on seed, never on earlier calls.
    Rng rng(seed);
    QVector<QPointF> v;
    // Rounds to the nearest whole number of steps, and the loop includes n. For example, 400..4000
    // with step 4 gives n = 900 and 901 points; if the range is not a multiple of step, the last
    // point can fall slightly beyond wnMin.
    int n = int((wnMax - wnMin) / step + 0.5);
    v.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        double wn = wnMax - i * step;
        // Noise is added in absorbance before any conversion, so in transmission mode its size
        // varies with the signal level.
        double a = absorbance(wn, tempC, conc) + noise * rng.gauss();
        if (transmission)
            a = 100.0 * std::pow(10.0, -a);
        v << QPointF(wn, a);
    }
    return v;
}

// A fixed table, independent of the band list, so heights here are not computed from the curve.
QVector<Peak> peakList() {
    return {
        {3072.4, 0.158, 6.3, 27.1, QStringLiteral("\u03BD(C-H) aromatisch")},
        {2990.0, 0.412, 168.9, 508.0, QStringLiteral("\u03BD(O-H) Dimer, breit")},
        {2670.3, 0.301, 16.7, 55.6, QStringLiteral("Kombinationsbande")},
        {2560.8, 0.259, 14.9, 59.4, QStringLiteral("Kombinationsbande")},
        {1685.2, 1.236, 41.8, 26.3, QStringLiteral("\u03BD(C=O) Carbonsäure")},
        {1602.9, 0.449, 5.9, 12.4, QStringLiteral("\u03BD(C=C) Ring")},
        {1583.1, 0.398, 4.7, 12.1, QStringLiteral("\u03BD(C=C) Ring")},
        {1454.0, 0.536, 6.6, 14.2, QStringLiteral("\u03B4(C-H) Ring")},
        {1424.3, 0.727, 12.9, 20.4, QStringLiteral("\u03B4(O-H) in der Ebene")},
        {1326.1, 0.643, 9.9, 16.3, QStringLiteral("\u03BD(C-O) / \u03B4(O-H)")},
        {1292.4, 1.079, 22.8, 22.1, QStringLiteral("\u03BD(C-O)")},
        {1187.0, 0.381, 3.7, 12.0, QStringLiteral("\u03B4(C-H) in der Ebene")},
        {1073.2, 0.345, 3.3, 12.2, QStringLiteral("\u03B4(C-H) in der Ebene")},
        {1026.8, 0.315, 3.0, 12.1, QStringLiteral("Ringatmung")},
        {935.5, 0.611, 33.1, 44.6, QStringLiteral("\u03B3(O-H) aus der Ebene")},
        {810.9, 0.219, 1.9, 14.0, QStringLiteral("\u03B3(C-H)")},
        {707.1, 1.017, 10.3, 14.2, QStringLiteral("\u03B3(C-H) Ring, 5 benachb. H")},
        {685.3, 0.526, 3.6, 10.3, QStringLiteral("Ringdeformation")},
        {667.4, 0.463, 3.1, 10.2, QStringLiteral("Ringdeformation")},
    };
}

// The measured values repeat peakList positions exactly, so the two tables only stay consistent if
// they are edited together.
QVector<Mode> modes() {
    // harmonic wave numbers of the monomer (unscaled); measured: band of the
    // solid sample assigned to the mode, 0 if none
    return {
        {39, 3718, 98.4, 85.2, QStringLiteral("A'"), QStringLiteral("O-H-Streckschwingung"), 2990.0},
        {38, 3205, 3.1, 212.6, QStringLiteral("A'"), QStringLiteral("C-H-Streckschw. (sym.)"), 0},
        {37, 3193, 12.7, 98.3, QStringLiteral("A'"), QStringLiteral("C-H-Streckschwingung"), 3072.4},
        {36, 3183, 4.2, 61.0, QStringLiteral("A'"), QStringLiteral("C-H-Streckschwingung"), 0},
        {35, 3170, 0.3, 88.9, QStringLiteral("A'"), QStringLiteral("C-H-Streckschwingung"), 0},
        {34, 3162, 0.9, 44.1, QStringLiteral("A'"), QStringLiteral("C-H-Streckschwingung"), 0},
        {33, 1742, 378.6, 42.5, QStringLiteral("A'"), QStringLiteral("C=O-Streckschwingung"), 1685.2},
        {32, 1659, 28.2, 118.4, QStringLiteral("A'"), QStringLiteral("Ring-Streckschwingung"), 1602.9},
        {31, 1638, 4.9, 12.7, QStringLiteral("A'"), QStringLiteral("Ring-Streckschwingung"), 1583.1},
        {30, 1544, 1.6, 0.7, QStringLiteral("A'"), QStringLiteral("C-H-Deformation"), 0},
        {29, 1503, 13.8, 2.1, QStringLiteral("A'"), QStringLiteral("C-H-Deformation"), 1454.0},
        {28, 1471, 74.5, 5.3, QStringLiteral("A'"), QStringLiteral("O-H-Deformation"), 1424.3},
        {27, 1372, 2.2, 1.6, QStringLiteral("A'"), QStringLiteral("Ring-Streckschwingung"), 1326.1},
        {26, 1336, 262.1, 16.4, QStringLiteral("A'"), QStringLiteral("C-O-Streckschwingung"), 1292.4},
        {25, 1228, 7.6, 6.0, QStringLiteral("A'"), QStringLiteral("C-H-Deformation"), 1187.0},
        {24, 1110, 102.8, 3.4, QStringLiteral("A'"), QStringLiteral("C-H-Def. / C-O"), 1073.2},
        {23, 1062, 11.3, 1.2, QStringLiteral("A'"), QStringLiteral("Ringatmung"), 1026.8},
        {22, 1034, 0.2, 48.8, QStringLiteral("A'"), QStringLiteral("Ringatmung (trigonal)"), 0},
        {21, 1015, 0.0, 0.1, QStringLiteral("A\""), QStringLiteral("C-H aus der Ebene"), 0},
        {20, 1002, 1.8, 0.2, QStringLiteral("A\""), QStringLiteral("C-H aus der Ebene"), 0},
        {19, 967, 84.0, 0.3, QStringLiteral("A\""), QStringLiteral("O-H aus der Ebene"), 935.5},
        {18, 946, 0.4, 0.3, QStringLiteral("A\""), QStringLiteral("C-H aus der Ebene"), 0},
        {17, 875, 0.0, 0.9, QStringLiteral("A\""), QStringLiteral("C-H aus der Ebene"), 0},
        {16, 838, 28.9, 14.7, QStringLiteral("A'"), QStringLiteral("Ringdeformation"), 810.9},
        {15, 796, 0.1, 0.1, QStringLiteral("A\""), QStringLiteral("C-H aus der Ebene"), 0},
        {14, 731, 96.0, 0.4, QStringLiteral("A\""), QStringLiteral("C-H aus der Ebene (Ring)"), 707.1},
        {13, 708, 14.2, 2.0, QStringLiteral("A\""), QStringLiteral("Ringtorsion"), 685.3},
        {12, 690, 8.0, 5.3, QStringLiteral("A'"), QStringLiteral("Ringdeformation"), 667.4},
        {11, 636, 2.3, 7.9, QStringLiteral("A'"), QStringLiteral("Ringdeformation"), 0},
        {10, 590, 45.7, 0.3, QStringLiteral("A\""), QStringLiteral("O-H-Torsion"), 0},
    };
}

// Indices follow insertion order: ring carbons 0-5, hydrogens 6-10 on carbons 1-5, carboxyl carbon
// 11, oxygens 12 and 13, and hydroxyl hydrogen 14. The bond list and atoms[13] rely on this order.
// Every z is 0, so the structure is planar.
void molecule(QVector<Atom>& atoms, QVector<Bond>& bonds) {
    // Clearing both outputs lets repeated calls refill the vectors instead of appending a second
    // copy.
    atoms.clear();
    bonds.clear();
    const double pi = 3.141592653589793;
    const double rc = 1.395, ch = 1.083;
    // ring carbons, C1 points to +y
    for (int k = 0; k < 6; ++k) {
        // k = 0 gives pi/2, which places C0 on the +y axis where the carboxyl group attaches; each
        // further carbon is 60 degrees on.
        double a = pi / 2 + k * pi / 3;
        atoms << Atom{QStringLiteral("C"), rc * std::cos(a), rc * std::sin(a), 0};
    }
    // hydrogens on C2..C6
    for (int k = 1; k < 6; ++k) {
        double a = pi / 2 + k * pi / 3;
        // Each hydrogen lies on the ray from the ring centre through its carbon, ch beyond that
        // carbon.
        atoms << Atom{QStringLiteral("H"), (rc + ch) * std::cos(a), (rc + ch) * std::sin(a), 0};
    }
    // carboxyl group
    double c7y = rc + 1.484;
    atoms << Atom{QStringLiteral("C"), 0, c7y, 0}; // 11
    const double a8 = pi / 6;                      // C=O points up-right, C-O(H) up-left
    const double a9 = 5 * pi / 6;
    atoms << Atom{QStringLiteral("O"), 1.215 * std::cos(a8), c7y + 1.215 * std::sin(a8), 0}; // 12 (C=O)
    atoms << Atom{QStringLiteral("O"), 1.312 * std::cos(a9), c7y + 1.312 * std::sin(a9), 0}; // 13 (O-H)
    // Reads back the hydroxyl oxygen just appended so the last hydrogen can be placed relative to
    // it.
    double ox = atoms[13].x, oy = atoms[13].y;
    // a9 + pi points from the oxygen back to C11. Adding 106 degrees gives 150 + 180 + 106 = 436,
    // which is 76 degrees: up and slightly right, toward the C=O side.
    double ah = a9 + pi + 106.0 * pi / 180.0; // C-O-H angle 106 degrees, syn to C=O
    atoms << Atom{QStringLiteral("H"), ox + 0.972 * std::cos(ah), oy + 0.972 * std::sin(ah), 0}; // 14
    for (int k = 0; k < 6; ++k)
        bonds << Bond{k, (k + 1) % 6, (k % 2 == 0) ? 2 : 1};
    for (int k = 1; k < 6; ++k)
        bonds << Bond{k, 5 + k, 1};
    // C0-C11 joins the ring to the carboxyl group, and C11-O12 is the only double bond outside the
    // ring.
    bonds << Bond{0, 11, 1} << Bond{11, 12, 2} << Bond{11, 13, 1} << Bond{13, 14, 1};
}

} // namespace data
