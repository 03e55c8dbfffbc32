// Lets a library target exist before any of its folders has code.
