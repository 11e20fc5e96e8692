// Where each control of the main window sits, what it says and where Tab takes it.
#pragma once

#include "core/display.h"

struct ControlSpec {
    int left, top, width, height;
    const char *caption; // UTF-8; nullptr for none
    const char *tooltip; // nullptr for none
    int tabIndex;        // focus walks the focusable controls in ascending order
};

namespace layout {

inline constexpr int kWindowWidth = 900;
inline constexpr int kWindowHeight = 450;

inline constexpr char kFill[] = "Fill all segments";
inline constexpr char kClear[] = "Clear all segments";
inline constexpr char kImport[] = "Import bitmask from clipboard";
inline constexpr char kCopy[] = "Copy bitmask to clipboard";

// In the order the controls are created.
inline constexpr ControlSpec bD1All{188, 43, 20, 30, "F", kFill, 3};
inline constexpr ControlSpec bD1Clear{188, 80, 20, 30, "C", kClear, 4};
inline constexpr ControlSpec bD2All{438, 43, 20, 30, "F", kFill, 5};
inline constexpr ControlSpec bD2Clear{438, 80, 20, 30, "C", kClear, 6};
inline constexpr ControlSpec d1place{43, 43, 165, 255, nullptr, nullptr, 7};
inline constexpr ControlSpec d2place{293, 43, 165, 255, nullptr, nullptr, 8};
inline constexpr ControlSpec d1Out{70, 345, 90, 22, "", nullptr, 10};
inline constexpr ControlSpec d2Out{296, 345, 140, 22, "", nullptr, 12};
inline constexpr ControlSpec bD2Import{261, 345, 30, 22, ">", kImport, 15};
inline constexpr ControlSpec bD2Export{441, 345, 30, 22, ">", kCopy, 16};
inline constexpr ControlSpec bD1Import{35, 345, 30, 22, ">", kImport, 18};
inline constexpr ControlSpec bD1Export{165, 345, 30, 22, ">", kCopy, 19};
inline constexpr ControlSpec rStatus{1, 424, 898, 25, nullptr, nullptr, 21};
inline constexpr ControlSpec lProgInfo{735, 427, 157, 20, "Untitled",
                                       "Click to see program information.", 0};
inline constexpr ControlSpec lStatus{9, 427, 493, 20, "Untitled", nullptr, 1};
inline constexpr ControlSpec bMtAll{815, 43, 20, 30, "F", kFill, 22};
inline constexpr ControlSpec bMtClear{815, 80, 20, 30, "C", kClear, 23};
inline constexpr ControlSpec mtplace{545, 40, 258, 258, nullptr, nullptr, 24};
inline constexpr ControlSpec mtOUt{537, 345, 300, 38, "", nullptr, 25};
inline constexpr ControlSpec bMtExport{842, 345, 30, 22, ">", kCopy, 26};
inline constexpr ControlSpec bMtImport{502, 345, 30, 22, ">", kImport, 27};
inline constexpr ControlSpec bMtShftD{815, 278, 20, 20, "\u2193", "Shift down", 28};
inline constexpr ControlSpec bMtShftU{815, 253, 20, 20, "\u2191", "Shift up", 29};
inline constexpr ControlSpec bMtRot{815, 310, 20, 20, "O", "Rotate CW (hold Shift for CCW)", 30};
inline constexpr ControlSpec bMtShftR{783, 310, 20, 20, "\u2192", "Shift right", 31};
inline constexpr ControlSpec bMtShftL{758, 310, 20, 20, "\u2190", "Shift left", 32};
inline constexpr ControlSpec rgOutput{85, 394, 160, 25, "Bin\nHex\nDec",
                                      "Specify display and export format", 33};
inline constexpr ControlSpec lOutputRG{35, 396, 50, 20, "Format:", "Display and export format", 34};
inline constexpr ControlSpec bMtInvert{815, 117, 20, 30, "I", "Invert all segments", 35};

// Where each display is drawn: its placeholder rectangle.
constexpr const ControlSpec &placeOf(quillet::Display display)
{
    switch (display) {
    case quillet::Display::Seg7:
        return d1place;
    case quillet::Display::Seg14:
        return d2place;
    case quillet::Display::Matrix:
        break;
    }
    return mtplace;
}

// Room kept free at the right end of the "Format:" caption, where the first radio button
// begins; with the colon's own margin, four blank pixels or more part them at any font size.
inline constexpr int kCaptionGap = 3;

inline constexpr int kPlaceholderCorner = 16;
inline constexpr int kStatusBarCorner = 1;

} // namespace layout
