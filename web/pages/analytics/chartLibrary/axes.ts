// The chart library's grid and axes.
export { CartesianGrid, XAxis, YAxis } from "recharts";
