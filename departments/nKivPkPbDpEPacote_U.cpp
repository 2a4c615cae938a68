// Module library nKivPkPbDpE: its units register their classes when the framework
// opens it.
