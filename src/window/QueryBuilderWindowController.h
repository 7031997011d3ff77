// The query builder's window: the one class of the user interface that a host deals with.

#pragma once

#include "core/base/NotificationCenter.h"
#include "core/base/WeakRef.h"

#include <QDialog>
#include <QVariantMap>

namespace QB {

class ClauseTabs;
class QBDiagramObjectTreePanelViewController;
class QBDiagramPanelViewController;
class QBEngine_MAC;
class QBNavigationBar;
class QBQueryPreviewBasicPanelViewController;
class WindowPanes;

/// A modal dialog. The host sets it up, runs it, and reads the results while the engine still exists:
///
///     QueryBuilderWindowController window;
///     window.loadWindowLayoutDictionary(savedLayout);
///     window.setEngine(&engine);
///     window.setDiagramLayoutJSONString(savedDiagram);
///     if (window.exec() != QueryBuilderWindowController::ResultCancel)
///         use(engine.buildQuery());
///
/// It posts `QBWindowReadyToBuildNotification` and `QBWindowReadyToCloseNotification` (controls/Notifications.h), and
/// follows `Callback::isDarkTheme` whenever the host posts `String::ThemeDidChangeNotification`.
class QueryBuilderWindowController : public QDialog {
    Q_OBJECT

public:
    /// What `exec` returns. The close button is Cancel.
    enum Result : int { ResultCancel = 0, ResultBuild = 1, ResultBuildAndRun = -1002 };

    explicit QueryBuilderWindowController(QWidget* parent = nullptr);
    ~QueryBuilderWindowController() override;

    /// Once, before the window is shown. The engine stays the host's, and outlives the window.
    void setEngine(QBEngine_MAC* engine);
    QBEngine_MAC* engine() const;

    /// Offers "Build and Run" beside "Build". Off at first.
    void setAllowBuildAndRun(bool allow);

    /// Takes over a preview of the host's own in place of the plain one, before or after `setEngine`.
    void setPreviewPanel(QBQueryPreviewBasicPanelViewController* panel);
    QBQueryPreviewBasicPanelViewController* previewPanel() const { return _previewPanel; }

    /// The places of the diagram's items, in every layer. Both need the engine.
    void setDiagramLayoutJSONString(const QString& layout);
    QString diagramLayoutJSONString();

    /// The geometry of the window and its panes. It is applied when the window is first shown.
    void loadWindowLayoutDictionary(const QVariantMap& dictionary) { _windowLayoutDictionary = dictionary; }
    QVariantMap windowLayoutDictionary() const;

    /// What the user has chosen for all queries: whether links join tables or fields.
    void loadGlobalPreferences(const QVariantMap& preferences);
    QVariantMap globalPreferences() const;

    void setVisible(bool visible) override;
    void done(int result) override;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeButtonBar();
    void applyWindowLayoutDictionary();
    void updateNavigationBar();
    void returnToLayer(int layer);
    void build(Result result);
    /// The sentence of the warning, and below it each clause that holds marks, with its first reason.
    QString buildWarningText();
    void observe(std::string_view name, const void* object, const std::function<void(const Notification&)>& job);

    WeakRef<QBEngine_MAC> _engine;
    QBDiagramObjectTreePanelViewController* _objectTreePanel;
    QBDiagramPanelViewController* _diagramPanel;
    QBNavigationBar* _navigationBar;
    ClauseTabs* _clauseTabs;
    QWidget* _previewContainer;
    QBQueryPreviewBasicPanelViewController* _previewPanel = nullptr;
    WindowPanes* _panes = nullptr;
    QPushButton* _buildAndRunButton = nullptr;

    QVariantMap _windowLayoutDictionary;
    bool _isLayoutApplied = false;
    std::vector<Subscription> _subscriptions;
};

} // namespace QB
