// Backward equations: explicit T(p, h), T(p, s) and, in region 3, v(p, h),
// v(p, s). They are accurate to some millikelvin and serve as start values
// of the Newton iterations on the basic equations. p in MPa, h in kJ/kg,
// s in kJ/(kg K), T in K, v in m3/kg.
#pragma once

namespace if97::backward {

// Region 1
double T1PH(double p, double h);
double T1PS(double p, double s);

// Region 2, subregions 2a (p <= 4 MPa), 2b and 2c (split by B2bc on (p, h),
// by s = 5.85 kJ/(kg K) on (p, s)), and the choice between them.
double T2aPH(double p, double h);
double T2bPH(double p, double h);
double T2cPH(double p, double h);
double T2PH(double p, double h);
double T2aPS(double p, double s);
double T2bPS(double p, double s);
double T2cPS(double p, double s);
double T2PS(double p, double s);

// Region 3, subregions 3a (h <= h_3ab(p), s <= s_c) and 3b, and the choice.
double T3aPH(double p, double h);
double T3bPH(double p, double h);
double V3aPH(double p, double h);
double V3bPH(double p, double h);
double T3aPS(double p, double s);
double T3bPS(double p, double s);
double V3aPS(double p, double s);
double V3bPS(double p, double s);

struct TV {
    double T;  // K
    double v;  // m3/kg
};
TV TV3PH(double p, double h);
TV TV3PS(double p, double s);

}  // namespace if97::backward
