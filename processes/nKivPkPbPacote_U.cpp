// Module library nKivPkPb: its units register their classes when the framework
// opens it.
