#include "tv/placement.h"

#include <algorithm>

#include "tv/group.h"

int PlaceAlong(int Length, int OwnerLength, TPoint Whole, TPoint First) {
    const int Centred = std::max(0, (OwnerLength - Length) / 2);
    if (Length <= OwnerLength || Whole.X >= Whole.Y)
        return Centred;
    TPoint Span = Whole;
    if (Span.Y - Span.X > OwnerLength)
        Span = First;
    Span.Y = std::min(Span.Y, Span.X + std::max(OwnerLength, 0));
    // Up or left only, as far as the span's end needs, and never past its start.
    return std::max(std::min(Centred, OwnerLength - Span.Y), -Span.X);
}

TFocusArea FocusArea(const TView &View) {
    const auto *Group = dynamic_cast<const TGroup *>(&View);
    if (Group == nullptr || Group->Current == nullptr)
        return {};
    const TRect Control = Group->Current->GetBounds();
    TFocusArea Area{Control, {}};
    for (const auto &Sub : Group->Subviews()) {
        if (const TRect Kept = Sub->KeptInSightWith(*Group->Current); !Kept.Empty()) {
            Area.Whole.Union(Kept);
            Area.First.Union(Kept);
        }
    }
    if (Area.First.Empty())
        Area.First = Control;
    return Area;
}

TPoint PlacedOrigin(const TView &View, const TRect &Bounds, TPoint OwnerSize) {
    // A modal group asks after every event: where it fits along its centred axes (the usual
    // case) it is centred, and its subviews need no look.
    const bool TooWide = (View.Options & ofCenterX) && Bounds.B.X - Bounds.A.X > OwnerSize.X;
    const bool TooHigh = (View.Options & ofCenterY) && Bounds.B.Y - Bounds.A.Y > OwnerSize.Y;
    const TFocusArea Area = TooWide || TooHigh ? FocusArea(View) : TFocusArea{};
    TPoint P = Bounds.A;
    if (View.Options & ofCenterX)
        P.X = PlaceAlong(Bounds.B.X - Bounds.A.X, OwnerSize.X, {Area.Whole.A.X, Area.Whole.B.X},
                         {Area.First.A.X, Area.First.B.X});
    if (View.Options & ofCenterY)
        P.Y = PlaceAlong(Bounds.B.Y - Bounds.A.Y, OwnerSize.Y, {Area.Whole.A.Y, Area.Whole.B.Y},
                         {Area.First.A.Y, Area.First.B.Y});
    return P;
}
