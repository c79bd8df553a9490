#pragma once
// What the desktop's accessibility bridge is told of widgets that no reader has met: a widget that has not been shown
// (a room page made behind another tab, a dialog not opened yet, a closed combo box's list and its scroll bars) tells
// nothing of its name, description, states, value or text changing; the first time it shows, its show is told and a
// reader reads it afresh. A page made and paired changes several hundred such widgets at once, and a reader that is
// told more than about a hundred changes at once drops what comes amid them, the words it was to say among them.
// Whatever has been shown tells every change, shown or hidden since, as the desktop's interface does.

class UnmetWidgetsQuiet {
public:
    // Puts the filter in front of the bridge; once is enough, later calls do nothing.
    static void install();
};
