#pragma once

#include "KeptWindowId.h"

#include <QObject>

#include <functional>
#include <memory>

class FareHistoryWriter;
class IFRiderNotifier;
class IFRoadDistances;
class IFRoutePreStep;
class QWidget;
struct FrameNotice;
struct FrameServices;

// What a page of the main frame, or a kept pop-up window, may ask of the frame. The frame implements it
// and outlives every page; a page takes it in its constructor and may keep the reference.
//
// Teardown order (the frame keeps it): first every worker registered with JoinBeforeTeardown is joined,
// then the kept windows and the pages are destroyed, then the fare-history writer (its wait is bounded);
// the shared objects of Services() go last, with the application. So a page whose worker touches the page
// or a shared object registers that worker's join here; a worker that only lives inside one call is joined
// by that call.
// User-interface thread only, except where a member says otherwise.
class IFPageFrame : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The application's shared objects: sessions, clock, reference data, signed-in user, the order being
    // entered, configuration, profile, messenger.
    virtual FrameServices& Services() = 0;

    // A pop-up notice in the screen corner (FrameNotices holds the texts); it replaces the one shown.
    virtual void ShowNotice(const FrameNotice& notice) = 0;

    // Switches the page by command number as the menu does (PageCommand); false, after "메뉴가 없습니다",
    // when nothing changed.
    virtual bool ShowPage(int command) = 0;

    // The kept pop-up window, or nullptr when none was registered for `id`. Kept<T> casts it to the class
    // or interface T the opener knows (nullptr when the window is not one).
    virtual QWidget* KeptWindow(KeptWindowId id) = 0;
    template <class T> T* Kept(KeptWindowId id) { return dynamic_cast<T*>(KeptWindow(id)); }

    // The quick-server link's rider notices and road-distance requests. Both live as long as the frame
    // and do nothing while there is no link. Thread use: as their interfaces say.
    virtual IFRiderNotifier& Riders() = 0;
    virtual IFRoadDistances& RoadDistances() = 0;

    // The fare-history writer every ReceiptStore of the pages is handed. Thread use: any thread.
    virtual FareHistoryWriter& FareHistory() = 0;

    // Registers the join of a worker thread that touches a page or a shared object; it is called before
    // any page is destroyed. It must return once the worker has ended (ask the worker to stop first).
    virtual void JoinBeforeTeardown(std::function<void()> join) = 0;

    // The order entry page's route pre-step over RoadDistances(): the ends and their serving centres are
    // asked for, the answers go into the reference data's distance cache, `done` is a queued call on this
    // thread through `context`, and the worker is stopped and joined before
    // teardown. The page keeps the result for its life.
    std::shared_ptr<IFRoutePreStep> MakeRoutePreStep(QObject* context);
    // Clears the order being entered, then emits orderReplaced.
    void ClearOrder();
    // A page that loaded another order into the one being entered calls this; orderReplaced follows.
    void AnnounceOrderReplaced() { emit orderReplaced(); }
    // Before another order replaces the one being entered: false when a page holds unsaved input of it
    // and the user chose to keep it (the pages are asked through orderAboutToBeReplaced).
    bool MayReplaceOrder() {
        bool keep = false;
        emit orderAboutToBeReplaced(keep);
        return !keep;
    }

signals:
    // A page that holds unsaved input of the order being entered asks the user and sets `keep` to keep
    // it. Connected directly.
    void orderAboutToBeReplaced(bool& keep);
    // The order being entered (Services().order) was cleared or replaced: pages showing it refill.
    void orderReplaced();
};
