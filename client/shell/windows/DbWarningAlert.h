#pragma once

#include "IFDbAlert.h"

#include <QObject>
#include <QString>

#include <functional>

// The data layer's warnings as warning dialogs. A warning raised on a worker thread is posted to the
// user-interface thread and shown there; the worker does not wait for it.
// Thread use: ShowDbWarning from any thread; create and destroy on the user-interface thread.
class DbWarningAlert : public QObject, public IFDbAlert {
    Q_OBJECT
public:
    // Shows one warning (main instruction, content, title; an empty title gives the default).
    using Presenter = std::function<void(const QString&, const QString&, const QString&)>;

    // Without a presenter the warning is a WarningDialog over the active window.
    explicit DbWarningAlert(Presenter presenter = {}, QObject* parent = nullptr);

    void ShowDbWarning(const std::string& mainInstruction, const std::string& content,
                       const std::string& title) override;

private:
    void Present(const QString& mainInstruction, const QString& content, const QString& title);

    Presenter m_presenter;
};
