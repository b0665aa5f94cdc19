// Keeps Corvane to one running program per user and application folder. The first program listens
// on a local socket; a later one finds it there, asks it to come forward and ends.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other program holds the key; this one then listens for later starts.
    bool isPrimary() const { return primary_; }
    // The socket name for the current user and application folder.
    static QString keyFor(const QString& appFolder);

Q_SIGNALS:
    // A later start asked this program to bring its window to the front.
    void activationRequested();

private:
    bool tryNotifyRunning();
    void listen();

    QString key_;
    bool primary_ = false;
    std::unique_ptr<QLocalServer> server_;
};
