// JoinLinkPainter draws a join link: its line, the picture of its join type in the manner of a Venn diagram, the
// outline of a selected link, and the waves and the flash that draw attention to a new one.
#pragma once

#include "diagram/links/JoinLinkGeometry.h"

#include <QPen>
#include <QString>
#include <QTransform>

#include <optional>

namespace QB::DiagramGX {

struct JoinLinkAppearance {
    JoinLinkGeometry geometry;
    JoinType joinType = JoinTypeCustom;
    QString joinTypeText;    ///< shown for a custom join
    bool showsImage = false; ///< a link with a picture also has a bolder line
    bool selected = false;
    bool marked = false; ///< the join is not complete yet, and the line is drawn in the colour of warnings
    std::optional<double> promptProgress; ///< from 0 to 1, while the prompt plays
};

class JoinLinkPainter {
public:
    /// How far beside the line anything is painted.
    static constexpr int LineReach = 12;
    /// How far from the centre anything of the picture is painted.
    static int imageReach(JoinType type, const QString& joinTypeText);
    /// Whether the prompt still shows anything at that progress.
    static bool promptShows(double progress);

    /// `painter` is set to the diagram's coordinates.
    JoinLinkPainter(GXPainter& painter, const JoinLinkAppearance& link);

    void paint();

private:
    /// The colour as the prompt's flash tints it.
    GXColor flashed(const GXColor& color) const;
    QPainterPath circle(int side, double inset = 0) const;
    QPainterPath bothCircles(double inset = 0) const;
    QTransform imageTransform() const;

    void drawPromptWaves(double progress);
    void drawOutline(const QPen& pen);
    void drawLine();
    void drawImage();
    void drawFilledPart(const QPainterPath& part);
    void drawFullOuterImage();
    void drawCrossImage();
    void drawCustomImage();

    GXPainter& _painter;
    const JoinLinkAppearance& _link;
    JoinImageCircles _circles;
    double _flash = 0; ///< how much of the flash's colour covers the link
};

} // namespace QB::DiagramGX
