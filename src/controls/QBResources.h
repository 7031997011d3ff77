// The named images of the user interface. Each is drawn anew for the size, screen and theme it is shown in.

#pragma once

#include <QIcon>

namespace QB {

enum QB16x16IconType : int {
    QB16x16IconTypeAdd,
    QB16x16IconTypeAddBracket,
    QB16x16IconTypePathArrow,
    QB16x16IconTypeExpandLeft,
    QB16x16IconTypeExpandLeftSelected,
    QB16x16IconTypeExpandRight,
    QB16x16IconTypeExpandRightSelected,
    QB16x16IconTypeWarning,
    QB16x16IconTypeAlias,
    QB16x16IconTypeColumn,
    QB16x16IconTypeDatabase,
    QB16x16IconTypeMaterializedView,
    QB16x16IconTypeQuery,
    QB16x16IconTypeSchema,
    QB16x16IconTypeTable,
    QB16x16IconTypeView,
    QB16x16IconTypeAllFields,
};

/// The join pictures, in alphabetical order, which is not the order of `JoinType`.
enum QB42x42IconType : int {
    QB42x42IconTypeJoinComma,
    QB42x42IconTypeJoinCross,
    QB42x42IconTypeJoinCustom,
    QB42x42IconTypeJoinFullOuter,
    QB42x42IconTypeJoinInner,
    QB42x42IconTypeJoinLeft,
    QB42x42IconTypeJoinRight,
};

enum QB56x42IconType : int { QB56x42IconTypeJoinArrow };

enum QBCustomCursorType : int { QBCustomCursorTypeResizeNE, QBCustomCursorTypeResizeSE };

/// An unknown name or a value outside its table gives a null icon. `availableSizes()` holds an image's own size.
class QBResources {
public:
    QBResources() = delete;

    /// The image `resources/images/<name>.svg`. Those without a type of their own are "TB_Delete", "TB_Move_Up",
    /// "TB_Move_Down", "TB_Search" and "TB_Subquery_Edit", all 16 by 16.
    static QIcon imageNamed(const QString& name);

    static QIcon qb16x16IconWithType(int type);
    static QIcon qb42x42IconWithType(int type);
    static QIcon qb56x42IconWithType(int type);

    /// The image of a cursor, 24 by 16 with its hot spot in the middle.
    static QIcon qbCustomCursorWithType(int type);

    /// An image of the size of `base`, with `overlay` drawn over it in `overlayRect`, or over all of it.
    static QIcon stackedImageForBaseImage(const QIcon& base, const QIcon& overlay, const QRect& overlayRect = {});
};

} // namespace QB
