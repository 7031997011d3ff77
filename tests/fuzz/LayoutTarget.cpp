// Gives the diagram a text as its saved layout. It must then still place a table, paint, and read what it saves.

#include "core/tools/Searches.h"
#include "diagram/WiredDiagram.h"
#include "fuzz/Target.h"

#include <QApplication>

#include <cstdlib>

using namespace QB;

namespace {

constexpr QSize ViewSize(400, 300);

void startApplicationOnce()
{
    static int count = 1;
    static char name[] = "fuzz-layout";
    static char* arguments[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(count, arguments);
        // The fuzzer never returns, so the application goes at exit; the font database frees its caches only then.
        std::atexit([] { delete QCoreApplication::instance(); });
    }
}

} // namespace

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    startApplicationOnce();
    Testing::WiredDiagram diagram;
    diagram.view.resize(ViewSize);
    diagram.engine.parseQuery("SELECT * FROM a INNER JOIN b AS o ON a.x = o.y, (SELECT 1) AS q");

    const AbstractTopLevelQueryComponent* query = diagram.engine.topLevelQueryComponent(0);
    const auto paths = Tools::obtainTopLevelComponentPathMap(query, {"root"});
    if (!diagram.drawer.loadJsonString(std::string(data, data + size), paths))
        return 0;
    diagram.drawer.loadDiagramLayout(query);
    diagram.addTable("c");
    diagram.view.grab();

    diagram.drawer.saveDiagramLayout(query);
    if (!diagram.drawer.loadJsonString(diagram.drawer.obtainJsonString(paths), paths))
        std::abort();
    return 0;
}
