#pragma once
// The resource store of a run: category dictionaries by name, each holding
// the procedures of its category and the instances a program defined. Nothing
// comes from or goes to disk: every category starts empty, and looking up
// what is not there answers null so that probing documents run on.
#include <string>

#include "importexport/postscript/postscript_interpreter.h"
#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_operator_behaviours.h"
#include "importexport/postscript/ps_operator_table.h"

bool PsFindResource(POSTSCRIPT_INTERPRETER* context);
bool PsDefineResource(POSTSCRIPT_INTERPRETER* context);
bool PsUndefineResource(POSTSCRIPT_INTERPRETER* context);
bool PsResourceStatus(POSTSCRIPT_INTERPRETER* context);

class CQZ_PostscriptVM_Object_Operator_DefineResource final
    : public CQZ_PostscriptVM_Object_OperatorWith<CQZ_PostscriptVM_Object_Operator_DefineResource,
                                                  PsDefineResource> {};
class CQZ_PostscriptVM_Object_Operator_UndefineResource final
    : public CQZ_PostscriptVM_Object_OperatorWith<CQZ_PostscriptVM_Object_Operator_UndefineResource,
                                                  PsUndefineResource> {};
class CQZ_PostscriptVM_Object_Operator_FindResource final
    : public CQZ_PostscriptVM_Object_OperatorWith<CQZ_PostscriptVM_Object_Operator_FindResource,
                                                  PsFindResource> {};
class CQZ_PostscriptVM_Object_Operator_ResourceStatus final
    : public CQZ_PostscriptVM_Object_OperatorWith<CQZ_PostscriptVM_Object_Operator_ResourceStatus,
                                                  PsResourceStatus> {};
class CQZ_PostscriptVM_Object_Operator_ResourceForAll final
    : public CQZ_PostscriptVM_Object_OperatorWith<CQZ_PostscriptVM_Object_Operator_ResourceForAll,
                                                  PsDiscardFour> {};

// A category: its five procedures (each running the operator of the same
// name), its "Category" and "InstanceType" names and an empty
// "ResourceFileName" procedure, then the instances.
class CQZ_PostscriptVM_Object_DictCategory : public CQZ_PostscriptVM_Object_Dict {
public:
    CQZ_PostscriptVM_Object_DictCategory() { text.clear(); }
    bool InstallEntries() override;
};

// The categories every run starts with ("Generic" an instance of
// "Category"); true.
bool InitResourceCategories(RESOURCE_STORE& store);
// A new filled category entered under the name (which the store lacks).
CQZ_PostscriptVM_Object_DictCategory* CreateResourceCategory(RESOURCE_STORE& store,
                                                             const std::string& name);
// The category's dictionary, or null.
CQZ_PostscriptVM_Object_Dict* FindResourceCategory(const RESOURCE_STORE& store,
                                                   const std::string& name);
// The instance, no reference given; null when the category or key is absent.
CQZ_PostscriptVM_Object* FindResourceInstance(const RESOURCE_STORE& store,
                                              const std::string& category, const std::string& key);
// Drops every category and empties the store.
void ReleaseResourceCategories(RESOURCE_STORE& store);
