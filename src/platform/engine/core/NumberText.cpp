/*
 * Groups digits by handing fmt a classic locale that carries a custom numpunct facet.
 */
#include "platform/engine/core/NumberText.h"

#include <fmt/format.h>

#include <locale>

namespace engine {

namespace {

struct CommaThousands : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

std::string GroupedThousands(std::int64_t value) {
    // The locale deletes the facet, so nothing here must.
    static const std::locale kGrouped(std::locale::classic(), new CommaThousands);
    return fmt::format(kGrouped, "{:L}", value);
}

}  // namespace engine
