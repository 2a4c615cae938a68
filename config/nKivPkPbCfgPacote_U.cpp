// Module library nKivPkPbCfg: its units register their classes when the framework
// opens it.
