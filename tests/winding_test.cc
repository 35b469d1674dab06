/*
 * Checks winding_formula, which turns two diameters and a wire diameter into ds, kv1 and res, by
 * calling it directly with fixed numbers. One table compares all three results within a small
 * tolerance, while a second demands the exact double for res, so that a rearranged formula is
 * noticed. Separate tests cover the not-a-number case and the symmetry between swapped diameters.
 * The formula is expected to compute even senseless input, such as a zero or negative wire,
 * without refusing it.
 */
#include "winding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Inputs first, then expected results. For 20, 60 and 0.5: ds is 3.14 * 40 = 125.6, kv1 is 40 / (4
// * 0.5) = 20, and res is 125.6 * 20 / 1000 = 2.512.
struct FormulaCase {
  double dv, dn, sp;
  double ds, kv1, res;
};

void PrintTo(const FormulaCase& c, std::ostream* os) { *os << c.dv << ' ' << c.dn << ' ' << c.sp; }

class FormulaTable : public testing::TestWithParam<FormulaCase> {};

// EXPECT_DOUBLE_EQ allows four units in the last place, so decimal literals will do, and equal
// infinities pass.
TEST_P(FormulaTable, GivesMeanTurnTurnsAndLength) {
  const FormulaCase& c = GetParam();
  const Winding w = winding_formula(c.dv, c.dn, c.sp);
  EXPECT_DOUBLE_EQ(w.ds, c.ds);
  EXPECT_DOUBLE_EQ(w.kv1, c.kv1);
  EXPECT_DOUBLE_EQ(w.res, c.res);
}

// Expected when unequal diameters are divided by a zero wire diameter.
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Winding, FormulaTable,
                         testing::Values(FormulaCase{20, 60, 0.5, 125.6, 20, 2.512},
                                         FormulaCase{60, 20, 0.5, 125.6, -20, -2.512},
                                         FormulaCase{8, 30, 0.35, 59.66, 15.714285714285715,
                                                     0.9375142857142859},
                                         FormulaCase{10, 10, 0.3, 31.4, 0, 0},
                                         FormulaCase{12, 0, 0.5, 18.84, -6, -0.11304},
                                         FormulaCase{20, 60, 0, 125.6, kInf, kInf},
                                         FormulaCase{0, 1e5, 0.001, 1.57e5, 2.5e7, 3.925e9},
                                         // A negative wire diameter flips the sign.
                                         FormulaCase{20, 60, -0.5, 125.6, -20, -2.512}));

// Zero divided by zero is NaN, which equals nothing, itself included, so this case cannot be a row
// of the table.
TEST(Formula, EqualDiametersWithNoWireGiveNotANumber) {
  const Winding w = winding_formula(40, 40, 0);
  EXPECT_DOUBLE_EQ(w.ds, 125.6);
  EXPECT_TRUE(std::isnan(w.kv1));
  EXPECT_TRUE(std::isnan(w.res));
}

// Inputs on which the same formula written another way (the half-sum as the mean diameter,
// a multiplication by 0.001, the closed form 3.14 (dn² - dv²) / (8000 sp)) lands on another
// double, and would show another sixth digit. The expected bits are the stepwise ones.
struct OrderCase {
  double dv, dn, sp;
  double res;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.dv << ' ' << c.dn << ' ' << c.sp; }

class StepwiseOrder : public testing::TestWithParam<OrderCase> {};

// EXPECT_EQ on doubles has no tolerance: a difference in the last bit fails.
TEST_P(StepwiseOrder, GivesTheStepwiseDouble) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(winding_formula(c.dv, c.dn, c.sp).res, c.res);
}

// Hexadecimal literals state the bits exactly; the last row is the double shown as 2.512.
INSTANTIATE_TEST_SUITE_P(Winding, StepwiseOrder,
                         testing::Values(OrderCase{5.2, 35.9, 1.57, 0x1.43035bd512ec6p-2},
                                         OrderCase{5.5, 55.3, 0.96, 0x1.3ce9f6a93f290p+0},
                                         OrderCase{54.2, 66.7, 1.95, 0x1.377ced916872cp-2},
                                         OrderCase{20, 60, 0.5, 0x1.4189374bc6a7fp+1}));

// Exact equality holds because the sum ignores order and rounding to nearest treats both signs
// alike.
TEST(Formula, SwappingTheDiametersFlipsTheSignOnly) {
  const Winding forward = winding_formula(8, 30, 0.35);
  const Winding swapped = winding_formula(30, 8, 0.35);
  EXPECT_EQ(swapped.ds, forward.ds);
  EXPECT_EQ(swapped.kv1, -forward.kv1);
  EXPECT_EQ(swapped.res, -forward.res);
}

}  // namespace
