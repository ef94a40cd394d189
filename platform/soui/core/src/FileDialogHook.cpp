#include "FileDialogHook.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTimer>

#include <memory>

#include "LoopInternals.h"
#include "soui/SystemApi.h"

namespace SOUI::detail {

namespace {

IFileDialogHook*& Hook() {
    static IFileDialogHook* hook = nullptr;
    return hook;
}

}  // namespace

void SetFileDialogHook(IFileDialogHook* hook) {
    Hook() = hook;
}

int ExecFileDialog(QFileDialog& dialog, DialogKind kind) {
    if (IFileDialogHook* hook = Hook()) {
        // The dialog lists its folder on a thread of its own and then selects
        // the proposed name; the answer waits for that, as a person would.
        auto answered = std::make_shared<bool>(false);
        auto answer = [&dialog, kind, hook, answered] {
            if (*answered) return;
            *answered = true;
            hook->OnDialogShown(dialog, kind);
        };
        if (auto* model = dialog.findChild<QFileSystemModel*>()) {
            QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                             [answer, &dialog] { QTimer::singleShot(0, &dialog, answer); });
        }
        QTimer::singleShot(1000, &dialog, answer);
    }
    // Modal in a loop of the framework's, as its own dialogs are, so that
    // WM_QUIT ends it as well.
    LoopFrame frame;
    const QMetaObject::Connection finished =
        QObject::connect(&dialog, &QDialog::finished, [&frame](int result) { ExitLoopFrame(frame, result); });
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    RunLoopFrame(frame);
    QObject::disconnect(finished);
    if (!frame.quit) return dialog.result();
    // The program is ending: the dialog is cancelled and the outer loop gets
    // the quit message as well.
    dialog.reject();
    PostQuitMessage(frame.code);
    return QDialog::Rejected;
}

}  // namespace SOUI::detail
