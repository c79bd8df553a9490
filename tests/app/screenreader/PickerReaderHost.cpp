// avdesk-picker-reader-host <people>: shows the participant picker over a meeting of <people> ("Person 0000", …),
// its model written as the room page writes the room's whole lists, for a screen reader to read over the desktop's
// accessibility interface (picker_reader.py). Lines on stdin change the meeting as the room would: "join" writes the
// list with one person more, "leave" the list without them, "drop <n>" the list without person n; "choose <n>"
// chooses person n in the list as the keys do; "quit" ends. It prints "ready" once the picker is shown.

#include <QApplication>
#include <QSocketNotifier>
#include <QStandardItemModel>
#include <QTableView>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DataUtil/ParticipantRecords.h"
#include "dialogs/ParticipantsSelectionDialog.h"
#include "room/ParticipantRows.h"

namespace {

KRCSDK::MeetingParticipant person(int i) {
    KRCSDK::MeetingParticipant p;
    p.userID = 1000 + i;
    p.userName = QStringLiteral("Person %1").arg(i, 4, 10, QLatin1Char('0')).toStdString();
    p.userGuid = "guid-" + std::to_string(p.userID);
    p.audioStatus.audioType = KRCSDK::AudioTypeVoIP;
    p.videoStatus.hasSource = true;
    return p;
}

// The page's form of a list: every row removed, then the listed ones appended; the people of the meeting but `gone`.
void writeList(ParticipantListModel &model, int people, bool newcomer, int gone = -1) {
    std::vector<KRCSDK::MeetingParticipant> list;
    for (int i = 0; i < people; ++i)
        if (i != gone) list.push_back(person(i));
    if (newcomer) list.insert(list.begin() + people / 2, person(people));
    model.removeRows(0, model.rowCount());
    for (const KRCSDK::MeetingParticipant &p : list)
        ParticipantRows::append(model, p);
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int people = argc == 2 ? std::atoi(argv[1]) : 0;
    if (people < 1 || people > 9999) {
        std::fprintf(stderr, "usage: avdesk-picker-reader-host <people, 1-9999>\n");
        return 2;
    }
    ParticipantListModel model;
    writeList(model, people, false);
    ParticipantsSelectionDialog picker;
    picker.setParticipantsModel(&model);
    picker.show();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            app.quit();
            return;
        }
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            const int n = line.find(' ') == std::string::npos ? -1 : std::atoi(line.c_str() + line.find(' ') + 1);
            if (line == "join" || line == "leave") {
                writeList(model, people, line == "join");
            } else if (line.rfind("drop ", 0) == 0) {
                writeList(model, people, false, n);
            } else if (line.rfind("choose ", 0) == 0) {
                QTableView *list = picker.findChild<QTableView *>(QStringLiteral("dante_tableview"));
                list->selectionModel()->setCurrentIndex(
                    list->model()->index(n, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            } else if (line == "quit") {
                app.quit();
            }
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
