// Module library nKivPkDevExpress: its units register their classes when the framework
// opens it.
