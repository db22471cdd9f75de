#include "Memory.h"

#include <algorithm>

namespace quillane::drill {

Parameters DefaultParameters()
{
    // Fitted by the model's authors over a large body of real learners' answers.
    return { 0.212, 1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001, 1.8722, 0.1666, 0.796, 1.4835,
        0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542 };
}

int DaysUntilDue(double stability, double desiredRetention, const Parameters &w)
{
    const double days = std::round(Interval(stability, desiredRetention, w));
    return static_cast<int>(std::clamp(days, 1.0, MaxStability));
}

} // namespace quillane::drill
