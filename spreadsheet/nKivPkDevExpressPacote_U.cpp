// Module library nKivPkDevExpress: the spreadsheet formula functions
// (nKPlanilha_U), added to the engine when the framework opens it and
// removed when it is unloaded.
