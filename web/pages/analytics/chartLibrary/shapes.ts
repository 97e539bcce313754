// The chart library's shapes and the drawing code under them.
export { Symbols } from "recharts";
