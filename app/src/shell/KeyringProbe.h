#pragma once
// What the desktop's keyring (the Secret Service on the session bus) is like, asked when one of its jobs failed: not
// there, locked, not answering, or there and open. The keychain jobs do not tell these apart (a locked keyring's read
// says that the item was not found, a missing service and a frozen one fail alike), so the window asks the service
// itself, over D-Bus, in a way that prompts for nothing, starts no service and never waits on the GUI thread.

#include <QObject>
#include <QString>

#include <functional>

class KeyringProbe : public QObject {
    Q_OBJECT
public:
    enum class State {
        Open,         // the service runs and its default keyring is unlocked (or it has none yet)
        Locked,       // the service runs and its default keyring is locked
        Absent,       // no session bus, or no keyring service on it
        NotAnswering, // the service holds its name but did not answer in time
    };
    // How long the service has to answer one question.
    static constexpr int kAnswerMs = 3000;

    explicit KeyringProbe(QObject *parent = nullptr);

    // Asks the service once; `done` is called with what it found, on the GUI thread, within about 2 x kAnswerMs.
    // Nothing is called once the probe is gone.
    void ask(std::function<void(State)> done);
    // True while a question has no answer yet.
    bool asking() const { return m_asking > 0; }

    // The cause, as a sentence fragment: "the keyring is locked".
    static QString cause(State state);
    // What the operator can do about it for something waiting on the keyring, as a sentence (empty for Open).
    static QString step(State state);

signals:
    // The keyring's service says one of its keyrings changed (unlocked, locked, an item written): a state asked for
    // before may be out of date.
    void changed();

private slots:
    void onCollectionChanged();

private:
    int m_asking = 0;
};
