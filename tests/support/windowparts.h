// The editor window's controls, state and shapes by their own names, for tests and benchmarks:
// the window keeps them to itself, and this is the one way in.
#pragma once

#include "app/shape.h"
#include "app/wabout.h"
#include "ui/displaykeyboard.h"
#include "ui/main.h"
#include "ui/radiogroup.h"
#include "ui/rectanglecontrol.h"
#include "ui/statusline.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

// Each member refers to the window's own, so it reads what the window holds now and writes it.
class WindowParts {
public:
    // Binds each member once, to the same-named member of window (keyboard becomes
    // displayKeyboard). Nothing is copied, so a WindowParts must not outlive its window; the
    // fixture resets it before deleting the window.
    explicit WindowParts(Main &window)
        : bD1All(window.bD1All), bD1Clear(window.bD1Clear), bD2All(window.bD2All),
          bD2Clear(window.bD2Clear), d1place(window.d1place), d2place(window.d2place),
          d1Out(window.d1Out), d2Out(window.d2Out), bD2Import(window.bD2Import),
          bD2Export(window.bD2Export), bD1Import(window.bD1Import), bD1Export(window.bD1Export),
          rStatus(window.rStatus), lProgInfo(window.lProgInfo), lStatus(window.lStatus),
          bMtAll(window.bMtAll), bMtClear(window.bMtClear), mtplace(window.mtplace),
          mtOUt(window.mtOUt), bMtExport(window.bMtExport), bMtImport(window.bMtImport),
          bMtShftD(window.bMtShftD), bMtShftU(window.bMtShftU), bMtRot(window.bMtRot),
          bMtShftR(window.bMtShftR), bMtShftL(window.bMtShftL), rgOutput(window.rgOutput),
          lOutputRG(window.lOutputRG), bMtInvert(window.bMtInvert), d1bm(window.d1bm),
          d2bm(window.d2bm), mtbm(window.mtbm), history(window.history), d1(window.d1),
          d2(window.d2), mt(window.mt), d1xoff(window.d1xoff), d1yoff(window.d1yoff),
          d2xoff(window.d2xoff), d2yoff(window.d2yoff), mtxoff(window.mtxoff),
          mtyoff(window.mtyoff), oPopoverReference(window.oPopoverReference),
          displayKeyboard(window.keyboard)
    {
    }

    // A reference to the window's pointer: the object it names can be used freely, but the pointer
    // cannot be reseated through this, and a widget the window puts in its place later is seen
    // here.
    QPushButton *const &bD1All;
    QPushButton *const &bD1Clear;
    QPushButton *const &bD2All;
    QPushButton *const &bD2Clear;
    RectangleControl *const &d1place;
    RectangleControl *const &d2place;
    QLineEdit *const &d1Out;
    QLineEdit *const &d2Out;
    QPushButton *const &bD2Import;
    QPushButton *const &bD2Export;
    QPushButton *const &bD1Import;
    QPushButton *const &bD1Export;
    RectangleControl *const &rStatus;
    QLabel *const &lProgInfo;
    StatusLine *const &lStatus;
    QPushButton *const &bMtAll;
    QPushButton *const &bMtClear;
    RectangleControl *const &mtplace;
    QTextEdit *const &mtOUt;
    QPushButton *const &bMtExport;
    QPushButton *const &bMtImport;
    QPushButton *const &bMtShftD;
    QPushButton *const &bMtShftU;
    QPushButton *const &bMtRot;
    QPushButton *const &bMtShftR;
    QPushButton *const &bMtShftL;
    RadioGroup *const &rgOutput;
    QLabel *const &lOutputRG;
    QPushButton *const &bMtInvert;

    // Non-const references to the masks themselves: tests compare them after clicks and actions,
    // and a write through them changes the window's state without any call the window would make.
    quillet::D1Bits &d1bm;
    quillet::D2Bits &d2bm;
    quillet::MatrixBits &mtbm;
    // Tests read undoSteps() here to check that one action adds exactly one undo step.
    quillet::UndoHistory &history;

    // decltype keeps each type exactly as Main declares it, so these follow any change there; they
    // are read-only.
    const decltype(Main::d1) &d1;
    const decltype(Main::d2) &d2;
    const decltype(Main::mt) &mt;
    // The centre tables the fixture's d1Centre, d2Centre and dotCentre read, in window
    // coordinates; mtxoff and mtyoff are indexed [column][row].
    const decltype(Main::d1xoff) &d1xoff;
    const decltype(Main::d1yoff) &d1yoff;
    const decltype(Main::d2xoff) &d2xoff;
    const decltype(Main::d2yoff) &d2yoff;
    const decltype(Main::mtxoff) &mtxoff;
    const decltype(Main::mtyoff) &mtyoff;
    // Empty until the about box is opened; a test can see it appear and close it through this.
    std::unique_ptr<wAbout> &oPopoverReference;
    // A QPointer, which reads as null once the keyboard object has been destroyed.
    const QPointer<DisplayKeyboard> &displayKeyboard;
};
