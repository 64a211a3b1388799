#include "Checks.h"

QStringList RunChecks([[maybe_unused]] const CheckedWindow& checked)
{
    QStringList problems;
#define QUORVANE_RUN_CHECK(name) name(checked, problems);
    QUORVANE_CHECKS(QUORVANE_RUN_CHECK)
#undef QUORVANE_RUN_CHECK
    for (QString& problem : problems)
        problem.prepend(checked.Shot + QStringLiteral(": "));
    return problems;
}
