#pragma once
// A stand-in of the account's rooms for the OSC command layer (its tests and its fuzz target).

#include <QStandardItemModel>
#include <QString>
#include <QStringList>

#include "osc/OscRoomAccess.h"
#include "outputs/DanteOutputsModel.h"
#include "outputs/HWIOOutputsModel.h"
#include "outputs/NDIOutputsModel.h"

// Three rooms of the account: Lab (room-1), Studio (room-2) and Hall (room-3); Hall and Lab have pages, which the
// stand-in hands out in the reverse of the model's order.
class FakeRooms : public OscRooms {
public:
    FakeRooms() {
        const char *const rooms[][3] = {
            {"Lab", "rest-room-1", "room-1"}, {"Studio", "rest-room-2", "room-2"}, {"Hall", "rest-room-3", "room-3"}};
        for (const auto &r : rooms) {
            auto *item = new QStandardItem(QString::fromLatin1(r[0]));
            item->setData(QString::fromLatin1(r[1]), kOscRestIdRole);
            item->setData(QString::fromLatin1(r[2]), kOscRoomIdRole);
            model.appendRow(item);
        }
    }
    QAbstractItemModel *roomModel() const override { return const_cast<QStandardItemModel *>(&model); }
    QStringList pageRoomIds() const override { return pages; }
    bool hasPage(const QString &roomId) const override { return pages.contains(roomId); }
    QString pageRoomName(const QString &roomId) const override { return hasPage(roomId) ? "page " + roomId : ""; }
    OutputsModel *outputs(const QString &roomId, OutputFamily family) const override {
        if (roomId != "room-1") return nullptr;
        switch (family) {
        case OutputFamily::Ndi:
            return ndi;
        case OutputFamily::Hwio:
            return hwio;
        case OutputFamily::Dante:
            return dante;
        }
        return nullptr;
    }
    QString meetingStatus(const QString &roomId) const override { return hasPage(roomId) ? "In meeting" : ""; }
    void pressPair(const QString &roomId) override { calls << "pressPair(" + roomId + ")"; }
    void pressUnpair(const QString &roomId) override { calls << "pressUnpair(" + roomId + ")"; }
    void pairRoom(const QString &roomId) override { calls << "pairRoom(" + roomId + ")"; }

    QStandardItemModel model;
    QStringList pages{QStringLiteral("room-3"), QStringLiteral("room-1")};
    QStringList calls;
    NDIOutputsModel *ndi = nullptr;
    HWIOOutputsModel *hwio = nullptr;
    DanteOutputsModel *dante = nullptr;
};
