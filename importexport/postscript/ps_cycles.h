#pragma once
// Reference cycles among dictionaries and arrays ("/d 1 dict def d /d d put",
// "/i [0 dict dup begin] def"): reference counts alone never free them.
class CQZ_PostscriptVM_Account;

// Frees every dictionary and array of the account that only other
// containers of the account still hold: each one's count, less the
// references from the account's containers, tells whether anything outside
// holds it; what such a holder reaches stays, the rest is emptied. For the
// end of a context, when its stacks are released.
void BreakPostscriptCycles(CQZ_PostscriptVM_Account* account);
