/*
 * Plain value types for positions and areas in character cells. TRect changes in place and never
 * puts its corners in order, so code that intersects or shrinks one tests Empty() before trusting
 * its size.
 */
#pragma once
// Screen geometry: points and rectangles (corner A inclusive, corner B exclusive).

#include <algorithm>

struct TPoint {
    int X = 0;
    int Y = 0;

    friend TPoint operator+(TPoint A, TPoint B) { return {A.X + B.X, A.Y + B.Y}; }
    friend TPoint operator-(TPoint A, TPoint B) { return {A.X - B.X, A.Y - B.Y}; }
    friend bool operator==(TPoint A, TPoint B) = default;
};

struct TRect {
    TPoint A;
    TPoint B;

    TRect() = default;
    TRect(int Ax, int Ay, int Bx, int By) : A{Ax, Ay}, B{Bx, By} {}
    TRect(TPoint TopLeft, TPoint BottomRight) : A(TopLeft), B(BottomRight) {}

    void Move(int Dx, int Dy) {
        A.X += Dx;
        A.Y += Dy;
        B.X += Dx;
        B.Y += Dy;
    }
    void Grow(int Dx, int Dy) {
        A.X -= Dx;
        A.Y -= Dy;
        B.X += Dx;
        B.Y += Dy;
    }
    // Disjoint rectangles leave crossed corners: X spans 0..2 and 5..7 give A.X 5 and B.X 2, which
    // Empty() reports.
    void Intersect(const TRect &R) {
        A.X = std::max(A.X, R.A.X);
        A.Y = std::max(A.Y, R.A.Y);
        B.X = std::min(B.X, R.B.X);
        B.Y = std::min(B.Y, R.B.Y);
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    void Union(const TRect &R) {
        if (R.Empty())
            return;
        // FocusArea accumulates from a default rectangle; without this case its zero corner would
        // stretch the union of 5..8 to 0..8.
        if (Empty()) {
            *this = R;
            return;
        }
        A.X = std::min(A.X, R.A.X);
        A.Y = std::min(A.Y, R.A.Y);
        B.X = std::max(B.X, R.B.X);
        B.Y = std::max(B.Y, R.B.Y);
    }
    bool Contains(TPoint P) const { return P.X >= A.X && P.X < B.X && P.Y >= A.Y && P.Y < B.Y; }
    bool Empty() const { return A.X >= B.X || A.Y >= B.Y; }
    friend bool operator==(const TRect &A, const TRect &B) = default;
};
