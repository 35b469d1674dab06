#pragma once

// The wire length that a winding on a disk-shaped former takes.
struct Winding {
  double ds;   // length of the mean turn, mm
  double kv1;  // number of turns the estimate assumes
  double res;  // wire length, m
};

// dv and dn are the disk's inner and outer diameters and sp the wire's diameter with its
// insulation, all in millimetres. Nothing is checked: the caller decides which inputs make sense.
Winding winding_formula(double dv, double dn, double sp);
