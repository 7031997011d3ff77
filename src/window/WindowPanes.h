// Arranges the window's four panes, with the dividers between them and the two buttons that hide the side panes.

#pragma once

#include "window/WindowLayout.h"

#include <QWidget>

#include <optional>

class QAbstractButton;
class QSplitter;

namespace QB {

class WindowPanes : public QWidget {
    Q_OBJECT

public:
    /// Takes the panes over.
    WindowPanes(QWidget* tree, QWidget* diagram, QWidget* clauses, QWidget* preview);

    /// For the window to place.
    QAbstractButton* treeToggle() const { return _tree.toggle; }
    QAbstractButton* previewToggle() const { return _preview.toggle; }

    /// These two deal with the panes' part of a layout. `apply` is for the time before the window is shown.
    void apply(const WindowLayout& layout);
    void store(WindowLayout& layout) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Side {
        QWidget* pane = nullptr;
        QAbstractButton* toggle = nullptr;
        int hiddenWidth = 0;

        WindowLayout::SidePane state() const;
    };

    void setUpToggle(Side& side, const char* name, int hiddenImage, int shownImage);
    void applyDiagramHeight();
    void setWidths(int tree, int preview);

    QSplitter* _columns;
    QSplitter* _rows;
    Side _tree;
    Side _preview;
    std::optional<int> _wantedDiagramHeight; ///< until the window has the size that the height was saved with
};

} // namespace QB
