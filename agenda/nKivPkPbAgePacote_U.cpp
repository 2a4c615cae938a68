// Module library nKivPkPbAge: its units register their classes when the framework
// opens it.
