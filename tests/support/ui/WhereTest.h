// The window with its WHERE tab shown, over the shop's orders.

#pragma once

#include "support/ui/ShopWindow.h"

namespace QB::Testing {

class WhereTest : public WindowTest {
protected:
    /// Loads a query with these conditions, which may be none. A second call replaces the query.
    void openWhere(const std::string& conditions, const std::string& from = "orders")
    {
        const std::string text = "SELECT * FROM " + from + (conditions.empty() ? "" : Keyword + conditions);
        if (window.isVisible())
            engine.parseQuery(text);
        else
            open(text);
        settle();
        showTab("WHERE");
    }

    /// What follows WHERE in `sql()`.
    std::string where() const
    {
        const std::string text = sql();
        const std::size_t start = text.find(Keyword);
        return start == std::string::npos ? "" : text.substr(start + Keyword.size());
    }

private:
    inline static const std::string Keyword = " WHERE ";
};

} // namespace QB::Testing
