#pragma once
// How a container turns one object's queries and setters into operations
// over its children. A query asks the children in order and answers
// QUERY_UNIFORM with the first child's value when every child agrees,
// QUERY_MIXED at the first disagreement (or when a child itself is mixed),
// and QUERY_EMPTY when no child was asked. A setter reaches every child,
// whatever the earlier ones answered.
//
// An empty container among the children has nothing to report: it is not
// asked, so its unwritten answer cannot count as a value.
#include <vector>

#include "model/object/appearance_types.h"
#include "model/object/object.h"

namespace group_merge {

inline bool IsEmptyContainer(CQZ_MivoObject* object) {
    return object->HasChildObjects() && object->children.empty();
}

// The children that have something to report, in child order.
inline std::vector<CQZ_MivoObject*> AskedChildren(const CHILD_LIST& children) {
    std::vector<CQZ_MivoObject*> asked;
    asked.reserve(children.size());
    for (CQZ_MivoObject* child : children) {
        if (!IsEmptyContainer(child)) asked.push_back(child);
    }
    return asked;
}

// A query that always has a value. The first child writes into the caller's
// out-parameter; the others into a record of the group's own.
template <typename Value, typename Same, typename... Args>
int MergeQuery(const CHILD_LIST& children, Value& out,
               int (CQZ_MivoObject::*query)(Value&, Args...), Same same, Args... args) {
    const std::vector<CQZ_MivoObject*> asked = AskedChildren(children);
    if (asked.empty()) return QUERY_EMPTY;
    if ((asked.front()->*query)(out, args...) == QUERY_MIXED) return QUERY_MIXED;
    for (std::size_t i = 1; i < asked.size(); ++i) {
        Value other = out;
        if ((asked[i]->*query)(other, args...) == QUERY_MIXED || !same(out, other)) {
            return QUERY_MIXED;
        }
    }
    return QUERY_UNIFORM;
}

// A query of a record the children may lack (null). The out-parameter starts
// null; when a later child has a record while the first had none, that record
// is handed out with QUERY_MIXED. Two missing records agree.
template <typename Record, typename Same>
int MergeRecordQuery(const CHILD_LIST& children, Record*& out,
                     int (CQZ_MivoObject::*query)(Record*&), Same same) {
    out = nullptr;
    const std::vector<CQZ_MivoObject*> asked = AskedChildren(children);
    if (asked.empty()) return QUERY_EMPTY;
    if ((asked.front()->*query)(out) == QUERY_MIXED) return QUERY_MIXED;
    for (std::size_t i = 1; i < asked.size(); ++i) {
        Record* other = nullptr;
        const int answer = (asked[i]->*query)(other);
        if (other != nullptr && out == nullptr) {
            out = other;
            return QUERY_MIXED;
        }
        if (answer == QUERY_MIXED || (other == nullptr) != (out == nullptr)) return QUERY_MIXED;
        if (other != nullptr && !same(*out, *other)) return QUERY_MIXED;
    }
    return QUERY_UNIFORM;
}

// Pass: the same arguments to every child.
template <typename Result, typename... Params, typename... Args>
void PassToChildren(const CHILD_LIST& children,
                    Result (CQZ_MivoObject::*operation)(Params...), Args&&... args) {
    for (CQZ_MivoObject* child : children) (child->*operation)(args...);
}

// Pass-all: true only when every child answered true (true without children).
template <typename... Params, typename... Args>
bool PassToAll(const CHILD_LIST& children,
               bool (CQZ_MivoObject::*operation)(Params...), Args&&... args) {
    bool all = true;
    for (CQZ_MivoObject* child : children) {
        if (!(child->*operation)(args...)) all = false;
    }
    return all;
}

// Pass-any: true when at least one child answered true (false without
// children); every child is asked.
template <typename... Params, typename... Args>
bool PassToAny(const CHILD_LIST& children,
               bool (CQZ_MivoObject::*operation)(Params...), Args&&... args) {
    bool any = false;
    for (CQZ_MivoObject* child : children) {
        if ((child->*operation)(args...)) any = true;
    }
    return any;
}

// Equal values agree; a value that is not a number agrees with nothing.
template <typename Value>
bool SameValue(const Value& a, const Value& b) {
    return a == b;
}

// Colours agree when they are held alike: the same model, the master
// components equal (RGB for model 1, CMYK for model 0, none for the other
// models) and the eighth component equal.
inline bool SameColour(const CQZ_Color& a, const CQZ_Color& b) {
    if (a.model != b.model || a.alpha != b.alpha) return false;
    if (a.model == COLOR_MODEL_RGB) {
        return a.red == b.red && a.green == b.green && a.blue == b.blue;
    }
    if (a.model == COLOR_MODEL_CMYK) {
        return a.cyan == b.cyan && a.magenta == b.magenta && a.yellow == b.yellow &&
               a.black == b.black;
    }
    return true;
}

}  // namespace group_merge
