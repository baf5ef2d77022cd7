#pragma once
// The base of everything on the screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "tv/draw_buffer.h"
#include "tv/event.h"
#include "tv/objects.h"

class TGroup;

// State flags (TView::State).
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;
constexpr uint16_t sfCursorIns = 0x0004;
constexpr uint16_t sfShadow = 0x0008;
constexpr uint16_t sfActive = 0x0010;
constexpr uint16_t sfSelected = 0x0020;
constexpr uint16_t sfFocused = 0x0040;
constexpr uint16_t sfDragging = 0x0080;
constexpr uint16_t sfDisabled = 0x0100;
constexpr uint16_t sfModal = 0x0200;
constexpr uint16_t sfExposed = 0x0800;

// Option flags (TView::Options).
constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofTopSelect = 0x0002;
constexpr uint16_t ofFirstClick = 0x0004;
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;
constexpr uint16_t ofPostProcess = 0x0020;
constexpr uint16_t ofBuffered = 0x0040;
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;
constexpr uint16_t ofCenterY = 0x0200;
constexpr uint16_t ofCentered = ofCenterX | ofCenterY;
constexpr uint16_t ofValidate = 0x0400;

// Grow modes (TView::GrowMode): which edges follow the owner's lower-right corner on resize.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;

constexpr uint16_t hcNoContext = 0;

// A palette maps a view's colour index (from 1) to an index of its owner's palette; the
// application's palette holds attributes.
using TPalette = std::string_view;

// What SetData and GetData exchange: nothing, a value word, or a text.
using TViewData = std::variant<std::monostate, uint16_t, std::string>;

class TView {
public:
    explicit TView(const TRect &Bounds);
    virtual ~TView();
    TView(const TView &) = delete;
    TView &operator=(const TView &) = delete;

    TPoint Origin; // relative to the owner
    TPoint Size;
    TPoint Cursor; // relative to the view
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evKeyDown | evCommand;
    uint8_t GrowMode = 0;
    uint16_t HelpCtx = hcNoContext;
    TGroup *Owner = nullptr;

    // Geometry.
    TRect GetBounds() const;
    TRect GetExtent() const;   // (0, 0) to Size
    TRect GetClipRect() const; // the part of the view inside all its owners, in its own coordinates
    virtual void ChangeBounds(const TRect &Bounds);
    virtual void CalcBounds(TRect &Bounds, TPoint Delta); // on an owner's resize, by GrowMode
    void SetBounds(const TRect &Bounds);
    void MoveTo(int X, int Y);
    TPoint MakeGlobal(TPoint Local) const;
    TPoint MakeLocal(TPoint Global) const;
    bool MouseInView(TPoint Global) const;
    bool ContainsMouse(const TEvent &Event) const;

    // Events.
    virtual void HandleEvent(TEvent &Event);
    void ClearEvent(TEvent &Event);
    virtual void GetEvent(TEvent &Event);
    virtual void PutEvent(const TEvent &Event);
    virtual void EndModal(uint16_t Command);
    virtual uint16_t Execute();
    // The innermost modal view of the focused chain (the running dialog), or the root.
    TView *TopView() const;
    // Reads events until one whose class is in Mask arrives (true), or until a keyboard or
    // command event arrives, which is put back (false). For tracking a mouse button.
    bool MouseEvent(TEvent &Event, uint16_t Mask);

    // State.
    // Sets or clears state flags. Showing or hiding a view (sfVisible) or its shadow (sfShadow)
    // redraws what changed; a change of sfFocused broadcasts cmReceivedFocus or cmReleasedFocus
    // to the owner with this view as InfoPtr. Focus changes do not redraw the view: a view whose
    // look depends on its focus redraws itself in its own SetState.
    virtual void SetState(uint16_t AState, bool Enable);
    bool GetState(uint16_t AState) const { return (State & AState) == AState; }
    // Makes this view its owner's current view, without validating the view being left.
    void Select();
    // Moves the focus to this view (and its owners): the current view being left is asked
    // Valid(cmReleasedFocus) first when it has ofValidate. False when the move was refused.
    bool Focus();
    virtual bool Valid(uint16_t Command);
    virtual uint16_t GetHelpCtx() const;
    // The part of this view, in its owner's coordinates, that must stay in sight while its
    // sibling Focused has the focus (see placement.h): none here; a control's label says its own.
    virtual TRect KeptInSightWith(const TView &Focused) const;

    // Data exchange.
    virtual void SetData(const TViewData &Data);
    virtual TViewData GetData() const;
    virtual std::size_t DataSize() const;

    // Drawing.
    virtual void Draw();
    // Draws the view when it is on the application's screen.
    void DrawView();
    // True when the view and its owners are visible and the root is the running application.
    bool Exposed() const;
    // The cells under this view's shadow, in its owner's coordinates (empty without sfShadow).
    TRect ShadowRect() const;
    virtual TPalette GetPalette() const;
    uint8_t MapColor(uint8_t Index) const;
    // Two colour indices (low and high byte) to two attributes (low and high byte).
    uint16_t GetColor(uint16_t Color) const;
    // Write W x H cells (Buf holds H rows of W cells; WriteLine repeats one row) at X, Y of the
    // view, clipped to the view, its owners and the views in front of it; cells under the
    // shadow of a view in front take attribute 0x08.
    void WriteBuf(int X, int Y, int W, int H, const TCell *Buf);
    void WriteLine(int X, int Y, int W, int H, const TDrawBuffer &Buf);

    // Cursor.
    void SetCursor(int X, int Y);
    void ShowCursor();
    void HideCursor();
    void NormalCursor();
    void BlockCursor();

protected:
    // True when Event is the hot key of Text, the letter after its first "~": Alt and the
    // letter, or the plain letter once the focused view has passed the key on.
    bool IsHotKey(const TEvent &Event, std::string_view Text) const;
    // Fills H rows from row Y, column X to the right edge, with Char in Attr; unlike WriteLine
    // it is not limited to one row buffer's MaxViewWidth cells.
    void FillRows(int X, int Y, int H, uint8_t Char, uint8_t Attr);

private:
    friend class TGroup;
    void WriteRow(int X, int Y, int W, const TCell *Cells);
    // The cells a shadow of the view covers, in its owner's coordinates, with sfShadow or not.
    TRect ShadowBounds() const;
    // The bounds as laid out, before sizes are clamped at zero, so that growing an owner back
    // restores the layout after it was shrunk below a view's size.
    TRect Layout;
};
