#pragma once
// A room's sink delegate for one of its helpers: made by the room's object (which owns it) and registered with the
// helper; its events told to the facade and to the room's object; and let go: deregistered where its helper still
// exists, then freed once the current callback (if any) has returned.

#include <QString>

#include "room/RoomSession.h"
#include "sdk/KRCSDKDelegate.h"

namespace roomsinks {

// The room's sink of that kind, registered with the helper; null (and nothing made) without the helper.
template <typename Sink, typename Helper> Sink *registered(RoomSession &room, Helper *helper) {
    if (!helper) return nullptr;
    Sink *sink = room.makeSink<Sink>();
    helper->RegisterSink(sink);
    return sink;
}

// The sink's event (it names the room) goes to the room object's own signal straight away, without the room being
// looked up by its id.
template <typename Sink, typename Event, typename... Args>
void toRoom(RoomSession &room, Sink *sink, Event event, void (RoomSession::*roomSignal)(Args...)) {
    RoomSession *to = &room;
    QObject::connect(sink, event, to,
                     [to, roomSignal](const QString &, Args... args) { emit(to->*roomSignal)(args...); });
}

// ... and then to the facade (its signal of the same name, or the slot that handles it): the room's object has
// written its state from the event before the facade's listeners hear of it.
template <typename Sink, typename Event, typename FacadeReceiver, typename... Args>
void forward(KRCSDK::KRCSDKDelegate *facade, RoomSession &room, Sink *sink, Event event, FacadeReceiver facadeReceiver,
             void (RoomSession::*roomSignal)(Args...)) {
    toRoom(room, sink, event, roomSignal);
    QObject::connect(sink, event, facade, facadeReceiver);
}

template <typename Sink, typename Helper> void released(Sink *sink, Helper *helper) {
    if (!sink) return;
    sink->disconnect();
    if (helper) helper->DeregisterSink(sink);
    sink->deleteLater();
}

} // namespace roomsinks
