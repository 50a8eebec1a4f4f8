// The module's exceptions: QuorixError and a subclass for each kind of
// failure of the calculation, raised with quorix-cli's message.
#pragma once

#include <pybind11/pybind11.h>

#include <exception>

#include "app/core/units/unitsystem.h"

namespace quorix::python {

// Adds QuorixError and its subclasses to the module, and their translation
// for the functions that pybind11 calls.
void AddErrorClasses(pybind11::module_& module);

// The product's failures as the module's exceptions, their messages in the
// units; anything else is rethrown, for pybind11's own translation.
void TranslateFailure(std::exception_ptr error, const UnitSystem& units = {});

// The Python error of any exception, as pybind11 sets it for the functions
// that it calls (for those that CPython calls directly).
void SetPythonError(std::exception_ptr error, const UnitSystem& units = {});

// The calculation's result, its failures raised as the module's exceptions
// with their messages in the units; Python's own errors pass through.
template <class Calculation>
auto WithFailuresTranslated(const UnitSystem& units, Calculation&& calculation) -> decltype(calculation())
{
    try {
        return calculation();
    } catch (const pybind11::error_already_set&) {
        throw;
    } catch (const pybind11::builtin_exception&) {
        throw;
    } catch (...) {
        TranslateFailure(std::current_exception(), units);
        throw pybind11::error_already_set();  // the failure, now set as the Python error
    }
}

}  // namespace quorix::python
