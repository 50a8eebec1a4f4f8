/*
 * Builds the module's exception classes: a QuorixError base derived from ValueError, and one
 * subclass for each group of failure kinds. Their handles are kept in a static table indexed by
 * failure kind. TranslateFailure maps a C++ exception that ClassifyFailure recognises to its
 * class, with the message in the given units. SetPythonError adds fallbacks for every other
 * exception. AddErrorClasses must run before either, because it fills the table and registers the
 * translator.
 */
#include "errors.h"

#include <array>
#include <optional>
#include <string>

#include "app/core/cases/casefailure.h"

namespace py = pybind11;

namespace quorix::python {

namespace {

// The module's exceptions, kept for the life of the process: one may be
// needed while the interpreter tears the module down.
struct Kept {
    py::handle base;
    std::array<py::handle, kFailureKinds> classOfKind;  // by FailureKind
};
Kept kept;

py::handle NewErrorClass(py::module_& module, const char* name, py::handle base, const char* doc)
{
    const std::string qualified = std::string("quorix.") + name;
    // The new reference is never released, because add_object takes its own; the handles in kept
    // depend on this one.
    PyObject* type = PyErr_NewExceptionWithDoc(qualified.c_str(), doc, base.ptr(), nullptr);
    if (type == nullptr)
        throw py::error_already_set();
    module.add_object(name, type);
    return type;
}

// The module's exceptions, each QuorixError's, and the kinds of failure that each stands for.
struct ErrorClass {
    const char* name;
    const char* doc;
    // Two slots let one class stand for two kinds; an unused slot is nullopt.
    std::array<std::optional<FailureKind>, 2> kinds;
};

constexpr ErrorClass kErrorClasses[] = {
    {"PressureOutOfRangeError", "A pressure outside the admitted range.", {FailureKind::PressureOutOfRange}},
    {"FloatingPointFaultError",
     "An invalid operation, a division by zero or an overflow inside the calculation.",
     {FailureKind::FloatingPointFault}},
    {"OutsideValidityError",
     "A state outside the range of validity of IAPWS-IF97 (formulation 'IF97' only).",
     {FailureKind::OutsideValidity}},
    {"NotConvergedError", "A solve that stopped without reaching its result.", {FailureKind::NotConverged}},
    {"RedundantSystemError", "A linear system of the solve with a row of zeros.", {FailureKind::RedundantSystem}},
    {"InputRefusedError",
     "Inputs refused before the calculation: a non-finite number, an outlet pressure not "
     "below the inlet's, a temperature outside the admitted range, a quality outside 0 to 1, "
     "a case of a table without exactly one of flow and power.",
     {FailureKind::MalformedInput, FailureKind::RefusedInput}},
};

}  // namespace

void TranslateFailure(std::exception_ptr error, const UnitSystem& units)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        const std::optional<CaseFailure> failure = ClassifyFailure(e, units);
        // An exception that is not a case failure is rethrown, so pybind11 tries its other
        // translators.
        if (!failure)
            throw;
        // The text that quorix-cli prints for the same failure, in its units.
        PyErr_SetString(kept.classOfKind[static_cast<std::size_t>(failure->kind)].ptr(), failure->message.c_str());
    }
}

void SetPythonError(std::exception_ptr error, const UnitSystem& units)
{
    // Anything TranslateFailure lets escape, including an unclassified exception, is caught here
    // and then mapped below by its type.
    try {
        TranslateFailure(error, units);
        return;
    } catch (...) {
    }
    try {
        std::rethrow_exception(error);
    } catch (py::error_already_set& e) {
        e.restore();
    } catch (const py::builtin_exception& e) {
        e.set_error();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_RuntimeError, e.what());
    } catch (...) {
        PyErr_SetString(PyExc_RuntimeError, "unknown C++ exception");
    }
}

void AddErrorClasses(py::module_& module)
{
    kept.base = NewErrorClass(module, "QuorixError", PyExc_ValueError,
                              "A calculation that quorix refuses or cannot finish; its message is "
                              "the one quorix-cli prints.");
    for (const ErrorClass& error : kErrorClasses) {
        const py::handle type = NewErrorClass(module, error.name, kept.base, error.doc);
        for (const std::optional<FailureKind> kind : error.kinds)
            if (kind)
                kept.classOfKind[static_cast<std::size_t>(*kind)] = type;
    }
    // The translator is registered only once the table is filled, and it uses the declared default
    // for units.
    py::register_exception_translator([](std::exception_ptr error) { TranslateFailure(error); });
}

}  // namespace quorix::python
