// Synthetic measurement and model data shown on the demo slides.
// All values are computed; a fixed-seed generator keeps the output stable.
#pragma once

#include <QPointF>
#include <QString>
#include <QVector>
#include <cstdint>

namespace data {

class Rng {
public:
    explicit Rng(uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next();
    double uniform(); // [0,1)
    double gauss();   // N(0,1)
private:
    uint64_t s;
};

struct Band {
    double pos, height, width; // cm^-1, absorbance, half width
    double gaussFrac;          // 0 = Lorentz, 1 = Gauss
};

// infrared bands of the sample substance (absorbance units)
const QVector<Band>& sampleBands();

// bands at the given temperature (position, width and height shift with it)
QVector<Band> bandsAt(double tempC);
double baseline(double wn);

// absorbance at wavenumber wn for the given temperature (degC) and a
// concentration factor
double absorbance(double wn, double tempC = 25.0, double conc = 1.0);

// spectrum from wnMax down to wnMin with step, with optional noise
QVector<QPointF> spectrum(double wnMin, double wnMax, double step, double tempC, double conc, double noise,
                          uint64_t seed, bool transmission = false);

// sample peak list: position, height, area, width
struct Peak {
    double pos, height, area, fwhm;
    QString assignment;
};
QVector<Peak> peakList();

// calculated vibrational modes
struct Mode {
    int no;
    double freq;  // cm^-1 (harmonic, unscaled)
    double irInt; // km/mol
    double raman; // A^4/amu
    QString sym;
    QString text;
    double measured; // assigned band of the measured spectrum, 0 if none
};
QVector<Mode> modes();
const double kScale = 0.967; // frequency scaling factor used in the comparison

// molecule (atoms in Angstrom)
struct Atom {
    QString el;
    double x, y, z;
};
struct Bond {
    int a, b, order;
};
void molecule(QVector<Atom>& atoms, QVector<Bond>& bonds);

double profile(double x, const Band& b);

} // namespace data
