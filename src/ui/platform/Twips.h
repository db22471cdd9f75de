#pragma once

#include <QRect>

#include <cmath>

// Layout measures are in twips: 15 twips make one pixel at 96 dpi, and Qt scales pixels for
// high-density screens.
namespace quillane::twips {

inline constexpr int PerPixel = 15;

constexpr int ToPixels(int twips)
{
    return (twips + PerPixel / 2) / PerPixel;
}

inline double FromPixels(double pixels)
{
    return pixels * PerPixel;
}

constexpr QRect Rect(int left, int top, int width, int height)
{
    return { ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height) };
}

} // namespace quillane::twips
