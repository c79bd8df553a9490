#pragma once
// The result hwio_assignDeviceError carries for an assignment the SDK could not send to the room; the room's own
// results of an assignment are its codes from 1 up.

constexpr int kHwioRequestNotSent = -2;
