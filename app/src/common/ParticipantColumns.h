#pragma once
// The columns of the room's participant model, by name, for all that list or read it (the page, the output tables,
// the participant pickers): the nine that hold a participant's texts, then one a channel of the room's outputs
// (NDI 1-12, I/O 1-16, Channel 1-64), which have headers and hold nothing. It includes nothing, so naming a column
// takes in neither the model nor the page.

struct ParticipantColumns {
    enum Column { Name = 0, Id, Guid, Role, Audio, Video, Screenshare, Hand, Interpreter, ShownColumns };
    static constexpr int kNdiChannels = 12;
    static constexpr int kHwioChannels = 16;
    static constexpr int kDanteChannels = 64;
    // Every column: the shown ones, then the output columns.
    static constexpr int Columns = ShownColumns + kNdiChannels + kHwioChannels + kDanteChannels;
    // The header text of a shown column, given by its name so that a column put in between takes no other's text (a
    // column without a case here does not build).
    static constexpr const char *title(Column column) {
        switch (column) {
        case Name:
            return "Name";
        case Id:
            return "Id";
        case Guid:
            return "GUID";
        case Role:
            return "Role";
        case Audio:
            return "Audio";
        case Video:
            return "Video";
        case Screenshare:
            return "Screenshare";
        case Hand:
            return "Hand";
        case Interpreter:
            return "Interpreter";
        case ShownColumns:
            break;
        }
        return "";
    }
};
