// Module library nKivPk: its units register their classes when the framework
// opens it.
