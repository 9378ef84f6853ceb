/* The token codes of the command language. */
enum command_token { SET = 1, GET, ASSIGN, SEMI, NAME, NUMBER, TEXT };
