#pragma once
// The roles of the main window's room model that the OSC control server reads.

// Room model rows: the display text is the room's name, these roles its REST id and its room id.
constexpr int kOscRestIdRole = 257;
constexpr int kOscRoomIdRole = 258;
