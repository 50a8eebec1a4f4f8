/*
 * Compiles InlineAt for each Detail, so callers of the header's At can link to it.
 */
#include "if97/region2.h"

namespace if97::region2 {

template <Detail D>
Properties At(double p, double T)
{
    return InlineAt<D>(p, T);
}

template Properties At<Detail::kState>(double, double);
template Properties At<Detail::kHeat>(double, double);
template Properties At<Detail::kAll>(double, double);

}  // namespace if97::region2
