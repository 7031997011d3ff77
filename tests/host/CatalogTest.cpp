#include "catalog/Catalog.h"

#include "core/model/Components.h"
#include "core/tools/Validation.h"
#include "support/Hooks.h"
#include "support/Query.h"

#include <gmock/gmock.h>

#include <sstream>

namespace QB::Host {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::Pair;

// A file names a table on each line and then its fields; the window then tells a field that its table lacks.
TEST(CatalogFile, GivesEachTableItsFields)
{
    const Hooks hooks;
    std::istringstream file("orders\tid\tprice\n\ncustomers\tid\tname\r\n");
    const Catalog catalog = Catalog::read(file, "main");
    ASSERT_EQ(catalog.tables.size(), 2U);

    Query query({}, DatabaseTypeSQLite, "main");
    catalog.serve(query.engine);
    query.parse("SELECT o.price, o.name, c.name, c.price FROM orders o, customers c");

    const auto invalid =
        Tools::Validation::invalidateRefComponents(TopLevelQueryComponentElementSelect, &query.engine, &hooks);
    const ColumnList& columns = query.statement().select.columns;
    EXPECT_THAT(invalid, ElementsAre(Pair(columns[1]->instanceId(), InvalidReasonColumnNotExist),
                                     Pair(columns[3]->instanceId(), InvalidReasonColumnNotExist)));
}

} // namespace
} // namespace QB::Host
