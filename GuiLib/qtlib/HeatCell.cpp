#include "qtlib/HeatCell.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace morvel_gui_qtlib {

namespace {

constexpr int kDead = 10; // magnitudes up to this draw black
constexpr double kMinRadius = 0.5;
constexpr double kRadiusStep = 0.08;
// Past this magnitude every colour component has reached 255 on both sides (yellow from
// 227, cyan from 321): only the radius still grows.
constexpr int kSaturated = 400;

struct Sums
{
    double radius = 0;
    double main = 0; // red for positive values, blue for negative ones
    double green = 0;
};

// The colour sums accumulated term by term in increasing order, as the colours were first
// defined; rounding makes a few of them differ from the closed form, so they are kept as
// the loop leaves them, once for every magnitude below kSaturated.
struct SumTable
{
    SumTable()
    {
        Sums up, down;
        for (int m = 0; m < kSaturated; ++m) {
            positive[size_t(m)] = up;
            negative[size_t(m)] = down;
            if (m >= kDead) {
                up.radius += kRadiusStep;
                up.main += m * 0.06;
                up.green += m * 0.01;
                down.radius += kRadiusStep;
                down.main += m * 0.02;
                down.green += m * 0.005;
            }
        }
    }
    std::array<Sums, kSaturated> positive;
    std::array<Sums, kSaturated> negative;
};

int Component(double sum)
{
    return int(std::min(sum, 255.0));
}

} // namespace

HeatCell HeatCellOf(int value)
{
    static const SumTable table;
    const long long magnitude = std::llabs(static_cast<long long>(value));
    if (magnitude <= kDead)
        return {QColor(0, 0, 0, 255), kMinRadius};
    const bool positive = value > 0;
    double radius;
    int main, green;
    if (magnitude < kSaturated) {
        const Sums& s = (positive ? table.positive : table.negative)[size_t(magnitude)];
        radius = s.radius;
        main = Component(s.main);
        green = Component(s.green);
    } else {
        radius = kRadiusStep * double(magnitude - kDead);
        main = green = 255;
    }
    radius = std::max(radius, kMinRadius);
    return {positive ? QColor(main, green, 0, 255) : QColor(0, green, main, 255), radius};
}

} // namespace morvel_gui_qtlib
