// The frame commands: what each is called, its button in the frames strip and its key, which
// works anywhere in the window. The keys follow the pixel and animation editors (Aseprite's
// Alt+N to add a frame and Alt+C to remove one; its Left and Right, Enter to play and a key to
// show the timeline), with Alt held so that the fields, the displays and the frames list keep
// their plain keys; nothing in the window used any of them before.
#pragma once

#include <QKeyCombination>

#include <array>

enum class FrameCommand {
    New,
    Duplicate,
    Delete,
    MoveEarlier,
    MoveLater,
    Previous,
    Next,
    Play,
    ShowStrip,
    Open,
    Save,
    SaveAs,
};

struct FrameCommandSpec {
    FrameCommand command;
    const char *name;    // the button's accessible name and the start of its tooltip
    const char *caption; // the strip button's caption; nullptr: no button
    QKeyCombination key;
    QKeyCombination alternative = {}; // a second key for the same command, or none
};

inline constexpr std::array kFrameCommands{
    FrameCommandSpec{FrameCommand::New, "New frame", "New", Qt::ALT | Qt::Key_N},
    FrameCommandSpec{FrameCommand::Duplicate, "Duplicate frame", "Duplicate", Qt::ALT | Qt::Key_D},
    FrameCommandSpec{FrameCommand::Delete, "Delete frame", "Delete", Qt::ALT | Qt::Key_C},
    FrameCommandSpec{FrameCommand::MoveEarlier, "Move frame earlier", "\u25C0 Move",
                     Qt::ALT | Qt::SHIFT | Qt::Key_Left},
    FrameCommandSpec{FrameCommand::MoveLater, "Move frame later", "Move \u25B6",
                     Qt::ALT | Qt::SHIFT | Qt::Key_Right},
    FrameCommandSpec{FrameCommand::Previous, "Previous frame", "\u25C0", Qt::ALT | Qt::Key_Left},
    FrameCommandSpec{FrameCommand::Next, "Next frame", "\u25B6", Qt::ALT | Qt::Key_Right},
    // Return and the keypad's Enter alike, as a field takes either.
    FrameCommandSpec{FrameCommand::Play, "Play animation", "Play", Qt::ALT | Qt::Key_Return,
                     Qt::ALT | Qt::Key_Enter},
    FrameCommandSpec{FrameCommand::ShowStrip, "Show or hide the frames", nullptr,
                     Qt::ALT | Qt::Key_T},
    FrameCommandSpec{FrameCommand::Open, "Open frames", nullptr, Qt::CTRL | Qt::Key_O},
    FrameCommandSpec{FrameCommand::Save, "Save frames", nullptr, Qt::CTRL | Qt::Key_S},
    FrameCommandSpec{FrameCommand::SaveAs, "Save frames as", nullptr,
                     Qt::CTRL | Qt::SHIFT | Qt::Key_S},
};

constexpr const FrameCommandSpec &frameCommandSpec(FrameCommand command)
{
    for (const FrameCommandSpec &spec : kFrameCommands)
        if (spec.command == command)
            return spec;
    return kFrameCommands.front();
}
