/*
 * Ties the program's changes, session end and close to the recovery files and to the stored
 * folder. Each change restarts the backend's clock, whose end leads to keepNow().
 */
#include "shell/kept_across_runs.hpp"

namespace quorvane {

KeptAcrossRuns::KeptAcrossRuns(Runtime& runtime, ProgramState& state, const std::string& folder,
                               KeepingBackend backend)
    : runtime_(runtime), state_(state), files_(folder), backend_(std::move(backend))
{
    // A folder the program already names wins over the stored one.
    if (state_.folder.empty())
        state_.folder = backend_.storedFolder;
}

ProgramWatchers KeptAcrossRuns::watchers()
{
    // The callbacks hold `this`, so this object must stay in place for as long as the runtime may
    // call them.
    return {.afterChange =
                [this] {
                    keepFolder();
                    backend_.startQuietMoment();
                },
            // The system may end the process as soon as the session's message is answered.
            .sessionEnding =
                [this] {
                    keepAllNow();
                    return true;
                },
            .closing = [this] {
                // The clock stops first, so that no pending keepNow() can write the recovery file
                // again after it is dropped.
                backend_.stopQuietMoment();
                keepFolder();
                files_.keep({});
            }};
}

void KeptAcrossRuns::offer()
{
    offerRecovery(runtime_, state_, files_);
}

void KeptAcrossRuns::keepNow()
{
    keepRecovery(runtime_, state_, files_);
}

void KeptAcrossRuns::keepAllNow()
{
    keepNow();
    files_.finish();
}

void KeptAcrossRuns::keepFolder()
{
    const std::string& folder = state_.folder;
    if (folder.empty() || folder == backend_.storedFolder)
        return;
    // Noting the folder here makes later changes in the same folder return early, without storing
    // it again.
    backend_.storedFolder = folder;
    backend_.storeFolder(folder);
}

}  // namespace quorvane
