// What a panel has found invalid, and what of it is held back because the user has only just added it.

#pragma once

#include "core/tools/Validation.h"

#include <optional>
#include <set>

class QWidget;

namespace QB {

class InvalidMarks {
public:
    /// A component as a whole is marked at its left side.
    using Place = Tools::Validation::OperandPlace;
    using Found = Tools::Validation::InvalidOperands;

    /// Asks the list panels of the window that holds `view` to hold back the mark of that place.
    static void requestExclusion(const QWidget* view, Place place);

    const Found& found() const { return _found; }
    void setFound(Found found);

    void exclude(Place place) { _excluded.insert(place); }
    bool hasExclusions() const { return !_excluded.empty(); }
    void clearExclusions() { _excluded.clear(); }

    /// These two leave out what is excluded.
    std::optional<InvalidReason> reasonAt(Place place) const;
    bool any() const;

private:
    Found _found;
    std::set<Place> _excluded;
};

} // namespace QB
