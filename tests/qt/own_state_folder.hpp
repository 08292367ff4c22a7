#pragma once
// The program's own main routine keeps a recovery file and its last folder in the user's state
// folder, and offers at start what a program that is gone left there: a test that runs it
// gives it a folder of the test's own, so that what another test program (or the user's own
// window) left is never offered and nothing is left in the user's.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace quorvane::qt::testing {

class OwnStateFolder {
public:
    OwnStateFolder()
        : kept_(qgetenv("XDG_STATE_HOME")), wasSet_(qEnvironmentVariableIsSet("XDG_STATE_HOME"))
    {
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder_.path()));
    }
    ~OwnStateFolder()
    {
        if (wasSet_)
            qputenv("XDG_STATE_HOME", kept_);
        else
            qunsetenv("XDG_STATE_HOME");
    }
    OwnStateFolder(const OwnStateFolder&) = delete;
    OwnStateFolder& operator=(const OwnStateFolder&) = delete;

private:
    QTemporaryDir folder_;
    QByteArray kept_;
    bool wasSet_;
};

}  // namespace quorvane::qt::testing
